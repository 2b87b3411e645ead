/*
 * Keeps a label in step with one amount of the record. _shown holds the last settled amount and is
 * not touched while rolling, which gives RunRandomResources its starting end even after the record
 * has changed.
 */
#include "workshop/resource_writer.h"

#include <cmath>

#include "persistence/stat_manager.h"
#include "platform/number_format.h"
#include "platform/random.h"
#include "platform/ui/ui_text.h"
#include "platform/world.h"

namespace borvak {

void ResourceWriter::OnEnable() {
  StatManager::loadingCompleted.Subscribe(this, &ResourceWriter::OnLoadingCompleted);
  SetResourceAmount();
}

void ResourceWriter::OnDisable() { StatManager::loadingCompleted.Unsubscribe(this, &ResourceWriter::OnLoadingCompleted); }

// Before a purchase has rolled the counter, the label already shows what the record held on enable.
void ResourceWriter::OnLoadingCompleted() {
  if (_co) SetResourceAmount();
}

int ResourceWriter::GetResouceAmount() const {
  const StatManager* stats = StatManager::instance();
  if (!stats) return 0;
  switch (resourceType) {
    case ResourceType::SCRAP: return stats->scrapCollected();
    case ResourceType::PAINT: return stats->paintCollected();
  }
  return 0;
}

bool ResourceWriter::IsRolling() const { return _co && World::Get().Routines().IsRunning(_co); }

void ResourceWriter::Write(int amount) {
  if (UiText* t = textElement.Get()) t->SetText(NumberFormat::AtLeastTwoDigits(amount));
}

void ResourceWriter::SetResourceAmount() {
  if (_co) StopRoutine(_co);  // the handle stays set: the counter has rolled once
  _shown = GetResouceAmount();
  Write(_shown);
}

void ResourceWriter::RunRandomResources() {
  // Ends an earlier roll first, so that two routines never write to the same label in turn.
  if (_co) StopRoutine(_co);
  _co = StartRoutine(RandomResources(_shown, GetResouceAmount()));
}

// Has no end of its own: it runs until its handle is stopped.
Routine ResourceWriter::RandomResources(int from, int to) {
  for (;;) {
    const double fraction = Random::Value();
    // A fraction of 0 gives the new amount and 1 the old: from 500 to 200, a fraction of 0.5 shows
    // 350. The subtraction is done in double, so it cannot overflow an int.
    Write(static_cast<int>(std::lround(to + (static_cast<double>(from) - to) * fraction)));
    co_await WaitRealSeconds{randomUpdateDelay};
  }
}

}  // namespace borvak
