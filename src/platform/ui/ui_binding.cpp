/*
 * Reads bindings from JSON and runs them by calling a named operation on a target component.
 * Loading settles which component really has the operation and checks the argument's kind, so
 * mistakes show up then and not at the click. Invoke makes a similar search at run time for a
 * target that does not take the call.
 */
#include "platform/ui/ui_binding.h"

#include <nlohmann/json.hpp>

#include "platform/entity.h"

namespace borvak {

namespace {
const OpDef* FindOpOn(const Component* c, std::string_view op) {
  return c && c->Type() ? c->Type()->FindOp(op) : nullptr;
}
bool ArgumentSuits(OpArg::Kind wanted, OpArg::Kind given) {
  using K = OpArg::Kind;
  // A missing argument suits every operation, and an operation that wants none accepts whatever is
  // given. Beyond equal kinds, only whole numbers and floats stand in for each other.
  if (given == K::NONE || wanted == K::NONE || wanted == given) return true;
  return (wanted == K::INT || wanted == K::FLOAT) && (given == K::INT || given == K::FLOAT);
}
const char* KindName(OpArg::Kind k) {
  switch (k) {
    case OpArg::Kind::INT: return "a whole number";
    case OpArg::Kind::FLOAT: return "a number";
    case OpArg::Kind::STRING: return "a string";
    case OpArg::Kind::BOOL: return "a bool";
    case OpArg::Kind::ENTITY: return "an entity";
    default: return "nothing";
  }
}
}  // namespace

void UiBinding::Invoke(const OpArg& arg) const {
  Component* c = target.Get();
  if (!c || operation.empty()) return;
  if (c->CallOperation(operation, arg)) return;
  // The target did not take the call, so the first component on its entity whose type has the
  // operation gets it, and the search ends there.
  if (Entity* e = c->GetEntity())
    for (const auto& other : e->Components())
      if (FindOpOn(other.get(), operation)) {
        other->CallOperation(operation, arg);
        return;
      }
}

void UiBinding::InvokeAll(const std::vector<UiBinding>& bindings) {
  for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke();
}

void UiBinding::InvokeAll(const std::vector<UiBinding>& bindings, const OpArg& value) {
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const UiBinding& b = bindings[i];
    // An argument set on the binding wins over the value passed in.
    b.Invoke(b.argument.kind == OpArg::Kind::NONE ? value : b.argument);
  }
}

bool ReadValue(const nlohmann::json& j, UiBinding& v, LoadContext& ctx) {
  if (!ReadRecordValue(j, &v, Registry::Get().FindRecord(typeid(UiBinding)), ctx)) return false;
  Component* c = v.target.Get();
  if (!c || v.operation.empty()) return true;
  const auto t = j.find("target");
  // A '#' in the target's text makes it typed: the search below is skipped, and the operation must
  // be on that very component.
  const bool typed = t != j.end() && t->is_string() && t->get_ref<const std::string&>().find('#') != std::string::npos;
  const OpDef* op = FindOpOn(c, v.operation);
  if (!op && !typed && c->GetEntity())
    for (const auto& other : c->GetEntity()->Components())
      if ((op = FindOpOn(other.get(), v.operation))) {
        v.target = other.get();
        break;
      }
  // Pushed before the checks so that the path ends in the field at fault when they fail; it is
  // popped only on success.
  ctx.fieldPath.push_back("operation");
  if (!op) {
    const std::string where = typed ? std::string(c->TypeName()) : "any component of entity '" + c->GetEntity()->name + "'";
    return ctx.Fail("there is no operation '" + v.operation + "' on " + where);
  }
  if (!ArgumentSuits(op->arg, v.argument.kind))
    return ctx.Fail("operation '" + v.operation + "' takes " + KindName(op->arg) + ", the argument is " +
                    KindName(v.argument.kind));
  ctx.fieldPath.pop_back();
  return true;
}

// Its own list reader: the generic one trips a false -Wrestrict in g++ 12 when instantiated here.
bool ReadValue(const nlohmann::json& j, std::vector<UiBinding>& v, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list, got " + DescribeJson(j));
  // Filled apart and moved in at the end, so a bad entry leaves v as it was.
  std::vector<UiBinding> out(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string index = "[";
    index += std::to_string(i);
    index += ']';
    ctx.fieldPath.push_back(std::move(index));
    if (!ReadValue(j[i], out[i], ctx)) return false;
    ctx.fieldPath.pop_back();
  }
  v = std::move(out);
  return true;
}

}  // namespace borvak
