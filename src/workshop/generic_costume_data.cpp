/*
 * Copies the class-wide Costume into the inherited field on enabling, then fills the title and
 * preview from its entry.
 */
#include "workshop/generic_costume_data.h"

#include <cctype>

#include "platform/anim/animator.h"
#include "platform/ui/ui_text.h"

namespace borvak {

const CostumeEntry* GenericCostumeData::Entry() const {
  for (const CostumeEntry& e : costumes)
    if (e.costume == Costume) return &e;
  return nullptr;
}

void GenericCostumeData::OnEnable() {
  // Done before the entry check, so the inherited field is updated even for a costume without an
  // entry.
  costume = Costume;
  const CostumeEntry* entry = Entry();
  if (!entry) return;
  if (UiText* t = title.Get()) {
    std::string upper = entry->name;
    // The cast is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    t->SetText(std::move(upper));
  }
  if (Animator* a = button.Get()) a->SetController(entry->controller);
}

}  // namespace borvak
