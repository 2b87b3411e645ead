/*
 * Parses the JSON text of an animation controller, checks it strictly and builds an
 * AnimController, stopping at the first broken rule with a message that names the source and the
 * place in the document. Parse creates a Reader, which holds the current path, the error and the
 * typed getters, and a ControllerParser, which walks the document through it. Parameters are read
 * before layers because states and conditions refer to them. Within a layer, states and
 * sub-machines come first and transitions are resolved afterwards, so a transition may name a
 * state that is declared later. The hash tables are built last.
 */
#include "platform/anim/anim_controller_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/anim/name_hash.h"
#include "platform/file_reader.h"
#include "platform/json_file.h"

namespace borvak {

namespace {

using Json = nlohmann::json;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The place inside the document, kept as a stack of readable segments: layers[0] "Base" > states[2] "Run".
class Reader {
 public:
  // The source name is copied, but the options are kept by reference and must outlive the reader.
  Reader(std::string_view source, const AnimLoadOptions& options) : _source(source), _options(options) {}

  std::string error;
  std::vector<std::string> path;

  // Adds a path segment for as long as it lives. It has to be a named local: an unnamed temporary
  // would pop its segment before the check it is meant to label. Copying is deleted because a copy
  // would pop a second segment that it never pushed.
  struct Scope {
    Reader& reader;
    Scope(Reader& r, std::string segment) : reader(r) { r.path.push_back(std::move(segment)); }
    ~Scope() { reader.path.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Returns false so that a check can end in `return Fail(...)`. The path is turned into text
  // here, so the Scope of the bad value must still be open at the call; popping it afterwards does
  // not change the message. A result reads like: source: layers[0] "Base" > states[2] "Run" > fps:
  // must be greater than 0.
  bool Fail(const std::string& message) {
    error = _source + ": ";
    if (!path.empty()) error += PathText(path) + ": ";
    error += message;
    return false;
  }

  static std::string PathText(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
      if (!out.empty()) out += " > ";
      out += s;
    }
    return out;
  }

  // Rejecting unknown keys catches misspellings that would otherwise pass as an absent key:
  // "lenght" would silently leave a state at its default length. The object test has to come
  // first, because the iterator's key() throws for other kinds of JSON value.
  bool CheckObject(const Json& j, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) return Fail(std::string("expected an object, found ") + j.type_name());
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "comment") continue;  // free text for authors, anywhere
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      std::string list;
      for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      return Fail("unknown key " + Quote(key) + " (expected " + list + ")");
    }
    return true;
  }

  // Each getter leaves `out` alone when the key is absent and not required.
  bool GetString(const Json& obj, const char* key, std::string& out, bool required) {
    auto it = obj.find(key);
    // A missing key is reported at the path of the object that lacks it. Once the key is found,
    // the Scope below adds it to the path, so type errors point at the value itself.
    if (it == obj.end()) return required ? Fail(std::string("missing ") + Quote(key)) : true;
    Scope s(*this, key);
    if (!it->is_string()) return Fail(std::string("expected a string, found ") + it->type_name());
    out = it->get<std::string>();
    // Only required strings must have content. An optional "" is passed on, and callers such as
    // the one for "speedParameter" treat it like an absent key.
    if (required && out.empty()) return Fail("must not be empty");
    return true;
  }

  // `present` lets the caller tell a key given as 0 from one left out, which the unchanged `out`
  // alone cannot show. It is set before any check can fail.
  bool GetFloat(const Json& obj, const char* key, float& out, bool required, bool* present = nullptr) {
    auto it = obj.find(key);
    if (present) *present = it != obj.end();
    if (it == obj.end()) return required ? Fail(std::string("missing ") + Quote(key)) : true;
    Scope s(*this, key);
    return ReadFloat(*it, out);
  }

  bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return Fail(std::string("expected a number, found ") + j.type_name());
    const double d = j.get<double>();
    // The range is tested as a double, before narrowing. A value such as 1e39 does not fit a
    // float, and converting it would be undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return Fail("number out of range");
    out = static_cast<float>(d);
    return true;
  }

  // The JSON library stores parsed non-negative integers as unsigned and negative ones as signed,
  // so both branches are needed. 3000000000 fails the unsigned limit, -5 passes through the signed
  // branch, and 2.0 counts as a float and is refused even though it is whole.
  bool ReadInt(const Json& j, int& out) {
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Fail("integer out of range");
      out = static_cast<int>(j.get<std::uint64_t>());
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return Fail("integer out of range");
      out = static_cast<int>(v);
      return true;
    }
    return Fail(std::string("expected an integer, found ") + (j.is_number_float() ? "a fractional number" : j.type_name()));
  }

  // Absence is never an error here, so `out` keeps the default its owner gave it. Values such as
  // 0, 1 or null are refused rather than read as a bool.
  bool GetBool(const Json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    Scope s(*this, key);
    if (!it->is_boolean()) return Fail(std::string("expected true or false, found ") + it->type_name());
    out = it->get<bool>();
    return true;
  }

  // An optional array; absent reads as empty.
  bool GetArray(const Json& obj, const char* key, const Json*& out, bool required) {
    // Static, so that the pointer handed out for an absent key stays valid after the return and
    // callers can loop without a null test. For a key that is present, `out` points into the
    // document itself, which must therefore outlive its use.
    static const Json EMPTY = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) {
      out = &EMPTY;
      return required ? Fail(std::string("missing ") + Quote(key)) : true;
    }
    if (!it->is_array()) {
      Scope s(*this, key);
      return Fail(std::string("expected an array, found ") + it->type_name());
    }
    out = &*it;
    return true;
  }

  const std::string& Source() const { return _source; }
  const AnimLoadOptions& Options() const { return _options; }

 private:
  std::string _source;
  const AnimLoadOptions& _options;
};

// Builds one path segment, such as states[2] "Run", or keys[3] when the entry has no name.
std::string Indexed(const char* list, std::size_t i, std::string_view name = {}) {
  std::string s = std::string(list) + "[" + std::to_string(i) + "]";
  if (!name.empty()) s += " " + Quote(name);
  return s;
}

// A JSON array of objects may name its entries; used for readable paths before the entry is parsed.
std::string NameOf(const Json& j) {
  if (j.is_object()) {
    auto it = j.find("name");
    if (it != j.end() && it->is_string()) return it->get<std::string>();
  }
  return {};
}

struct PropertyName {
  std::string_view name;
  AnimProperty property;
};
// Names are matched exactly, including case. The order here is also the order in which the
// "unknown property" message lists them.
constexpr PropertyName PROPERTY_NAMES[] = {
    {"position.x", AnimProperty::POSITION_X}, {"position.y", AnimProperty::POSITION_Y},
    {"scale.x", AnimProperty::SCALE_X},       {"scale.y", AnimProperty::SCALE_Y},
    {"color.r", AnimProperty::COLOR_R},       {"color.g", AnimProperty::COLOR_G},
    {"color.b", AnimProperty::COLOR_B},       {"color.a", AnimProperty::COLOR_A},
    {"active", AnimProperty::CHILD_ACTIVE},
};

// Fills the controller in place while it reads, so a failed Run leaves it partly built. Parse
// therefore hands the controller out only after Run has succeeded.
class ControllerParser {
 public:
  ControllerParser(Reader& reader, AnimController& out) : _r(reader), _c(out) {}

  // Parameters must be complete before the first layer, because "speedParameter" and conditions
  // are turned into parameter indices as they are read.
  bool Run(const Json& root) {
    if (!_r.CheckObject(root, {"parameters", "layers"})) return false;
    const Json* params = nullptr;
    if (!_r.GetArray(root, "parameters", params, false)) return false;
    for (std::size_t i = 0; i < params->size(); ++i) {
      Reader::Scope s(_r, Indexed("parameters", i, NameOf((*params)[i])));
      if (!ParseParameter((*params)[i])) return false;
    }
    const Json* layers = nullptr;
    if (!_r.GetArray(root, "layers", layers, true)) return false;
    // The required flag only covers an absent key; an empty array still reaches this point and
    // needs its own test.
    if (layers->empty()) {
      Reader::Scope s(_r, "layers");
      return _r.Fail("a controller needs at least one layer");
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
      Reader::Scope s(_r, Indexed("layers", i, NameOf((*layers)[i])));
      if (!ParseLayer((*layers)[i], i)) return false;
    }
    // Comes last because the tables copy hashes and indices out of the finished lists. Entries
    // added after this would not be found by hash.
    _c.BuildLookups();
    return true;
  }

 private:
  // A transition list set aside until the names of the whole layer are known. The owner is held as
  // an index, since the layer's vectors may reallocate while more entries are added. `list` points
  // into the JSON document, which Parse keeps alive until Run has returned, and `path` lets late
  // errors still name the place where the list stands.
  struct Pending {
    int state = -1;         // owner of `transitions`, or -1 for the any-state list
    int subMachine = -1;    // for entry lists
    const Json* list = nullptr;
    const char* listName = "";
    std::vector<std::string> path;  // of the owner
  };

  Reader& _r;
  AnimController& _c;

  bool ParseParameter(const Json& j) {
    if (!_r.CheckObject(j, {"name", "type", "default"})) return false;
    AnimParameterDef p;
    std::string type;
    if (!_r.GetString(j, "name", p.name, true) || !_r.GetString(j, "type", type, true)) return false;
    // Names are compared before hashes, because a repeated name also has a repeated hash and would
    // otherwise be reported as a clash between two different names.
    for (const auto& other : _c.parameters) {
      if (other.name == p.name) return _r.Fail("parameter " + Quote(p.name) + " is declared twice");
    }
    p.hash = NameHash(p.name);
    // Two names with one hash must be refused: a lookup by hash returns a single index, so the
    // other parameter could not be reached that way.
    for (const auto& other : _c.parameters) {
      if (other.hash == p.hash)
        return _r.Fail("the name hash of " + Quote(p.name) + " equals that of " + Quote(other.name) + "; rename one");
    }
    static constexpr std::string_view TYPES[] = {"float", "int", "bool", "trigger"};
    if (std::find(std::begin(TYPES), std::end(TYPES), type) == std::end(TYPES)) {
      Reader::Scope s(_r, "type");
      return _r.Fail("unknown parameter type " + Quote(type) + " (expected float, int, bool or trigger)");
    }
    auto def = j.find("default");
    // Stays open to the end of the function, since the remaining checks all concern the default.
    Reader::Scope s(_r, "default");
    if (type == "float") {
      p.type = AnimParamType::FLOAT;
      if (def != j.end() && !_r.ReadFloat(*def, p.defaultFloat)) return false;
    } else if (type == "int") {
      p.type = AnimParamType::INT;
      if (def != j.end() && !_r.ReadInt(*def, p.defaultInt)) return false;
    } else if (type == "bool") {
      p.type = AnimParamType::BOOL;
      if (def != j.end()) {
        if (!def->is_boolean()) return _r.Fail(std::string("expected true or false, found ") + def->type_name());
        p.defaultBool = def->get<bool>();
      }
    } else {
      p.type = AnimParamType::TRIGGER;
      // Even `false` is refused here; the key itself must be absent for a trigger.
      if (def != j.end()) return _r.Fail("a trigger has no default (it starts unset)");
    }
    _c.parameters.push_back(std::move(p));
    return true;
  }

  bool ParseLayer(const Json& j, std::size_t index) {
    if (!_r.CheckObject(j, {"name", "default", "states", "subMachines", "anyState"})) return false;
    // The reference points into the controller's layer vector. It stays valid because no other
    // layer is added before this function returns.
    AnimLayerDef& layer = _c.layers.emplace_back();
    // Stands unless the document gives a name: the first layer becomes "Base", the second "Layer
    // 1".
    layer.name = index == 0 ? "Base" : "Layer " + std::to_string(index);
    if (!_r.GetString(j, "name", layer.name, false)) return false;
    std::vector<Pending> pending;

    const Json* states = nullptr;
    if (!_r.GetArray(j, "states", states, false)) return false;
    for (std::size_t i = 0; i < states->size(); ++i) {
      Reader::Scope s(_r, Indexed("states", i, NameOf((*states)[i])));
      if (!ParseState((*states)[i], layer, -1, pending)) return false;
    }
    const Json* subs = nullptr;
    if (!_r.GetArray(j, "subMachines", subs, false)) return false;
    for (std::size_t i = 0; i < subs->size(); ++i) {
      Reader::Scope s(_r, Indexed("subMachines", i, NameOf((*subs)[i])));
      if (!ParseSubMachine((*subs)[i], layer, pending)) return false;
    }
    // Tested only after the sub-machines, whose states go into the same list. A layer without
    // "states" of its own passes if it has a sub-machine.
    if (layer.states.empty()) return _r.Fail("a layer needs at least one state");

    // Every name is known now: resolve what refers to states.
    std::string defaultName;
    if (!_r.GetString(j, "default", defaultName, false)) return false;
    // Without a default the layer starts in state 0: the first entry of "states" or, when there is
    // none, the first state of the first sub-machine. A given name may also mean a sub-machine.
    if (defaultName.empty()) {
      layer.defaultTarget = {0, false};
    } else {
      Reader::Scope s(_r, "default");
      if (!ResolveTarget(layer, defaultName, layer.defaultTarget)) return false;
    }
    const Json* any = nullptr;
    if (!_r.GetArray(j, "anyState", any, false)) return false;
    // With both indices at -1 this entry falls through to the any-state branch below. The current
    // path is that of the layer, which owns the list.
    pending.push_back({-1, -1, any, "anyState", _r.path});

    for (const auto& p : pending) {
      // The reader's path is swapped for the one recorded with the list, so messages name the
      // owning state or sub-machine and not just the layer. It must be put back before returning,
      // because the enclosing Scope pops its segment from whatever path is in place.
      std::vector<std::string> saved = _r.path;
      _r.path = p.path;
      bool ok = true;
      if (p.subMachine >= 0) {
        ok = ParseTransitions(*p.list, p.listName, layer, layer.subMachines[static_cast<std::size_t>(p.subMachine)].entry,
                              TransitionKind::ENTRY, p.subMachine);
      } else if (p.state >= 0) {
        ok = ParseTransitions(*p.list, p.listName, layer, layer.states[static_cast<std::size_t>(p.state)].transitions,
                              TransitionKind::STATE, -1);
      } else {
        ok = ParseTransitions(*p.list, p.listName, layer, layer.anyState, TransitionKind::ANY_STATE, -1);
      }
      _r.path = std::move(saved);
      if (!ok) return false;
    }
    return true;
  }

  // Reserves the name in the layer; states and sub-machines share one set of names.
  bool ClaimName(const AnimLayerDef& layer, const std::string& name, int& hash) {
    // The name is compared with what the layer holds so far. It counts as taken only once the
    // caller has appended its entry, so each caller must do that before the next name is claimed.
    hash = NameHash(name);
    auto clash = [&](const std::string& other, int otherHash) {
      if (other == name) return _r.Fail("the name " + Quote(name) + " is used twice in this layer");
      if (otherHash == hash)
        return _r.Fail("the name hash of " + Quote(name) + " equals that of " + Quote(other) + "; rename one");
      return true;
    };
    for (const auto& s : layer.states)
      if (!clash(s.name, s.hash)) return false;
    for (const auto& m : layer.subMachines)
      if (!clash(m.name, m.hash)) return false;
    return true;
  }

  // On success this appends exactly one state and one pending list; on failure it appends neither.
  // Callers rely on this when they take the size of layer.states before the call as the index of
  // the new state. `subMachine` is -1 for a state that stands directly in the layer.
  bool ParseState(const Json& j, AnimLayerDef& layer, int subMachine, std::vector<Pending>& pending) {
    if (!_r.CheckObject(j, {"name", "frames", "fps", "length", "loop", "speed", "speedParameter", "curves", "events",
                            "transitions"}))
      return false;
    AnimStateDef st;
    if (!_r.GetString(j, "name", st.name, true)) return false;
    {
      Reader::Scope s(_r, "name");
      if (!ClaimName(layer, st.name, st.hash)) return false;
    }
    st.subMachine = subMachine;

    const Json* frames = nullptr;
    if (!_r.GetArray(j, "frames", frames, false)) return false;
    for (std::size_t i = 0; i < frames->size(); ++i) {
      Reader::Scope s(_r, Indexed("frames", i));
      const Json& f = (*frames)[i];
      if (!f.is_string() || f.get<std::string>().empty()) return _r.Fail("expected a sprite name");
      const std::string name = f.get<std::string>();
      // Stays -1 when the options bring no resolver, so a controller can be loaded without sprites
      // at hand. The id is pushed either way, which keeps both lists parallel.
      int id = -1;
      if (_r.Options().resolveSprite) {
        auto found = _r.Options().resolveSprite(name);
        if (!found) return _r.Fail("unknown sprite " + Quote(name));
        id = *found;
      }
      st.spriteNames.push_back(name);
      st.spriteIds.push_back(id);
    }

    // The length comes from one of three places. With "fps" it is frames divided by fps, so 6
    // frames at 12 fps last 0.5 seconds; with "length" it is taken as given; with neither it stays
    // at the default, which is allowed only for a state without frames.
    bool hasFps = false, hasLength = false;
    float fps = 0;
    if (!_r.GetFloat(j, "fps", fps, false, &hasFps) || !_r.GetFloat(j, "length", st.length, false, &hasLength))
      return false;
    if (hasFps && hasLength) return _r.Fail("give either \"fps\" or \"length\", not both");
    if (hasFps) {
      Reader::Scope s(_r, "fps");
      // Also keeps the division below from dividing by zero.
      if (!(fps > 0)) return _r.Fail("must be greater than 0");
      if (st.spriteNames.empty()) return _r.Fail("\"fps\" needs frames; give a \"length\" instead");
      st.length = static_cast<float>(st.spriteNames.size()) / fps;
    } else if (hasLength) {
      Reader::Scope s(_r, "length");
      if (!(st.length > 0)) return _r.Fail("must be greater than 0");
    } else if (!st.spriteNames.empty()) {
      return _r.Fail("a state with frames needs \"fps\" or \"length\"");
    }

    if (!_r.GetBool(j, "loop", st.loop)) return false;
    if (!_r.GetFloat(j, "speed", st.speed, false)) return false;
    // Zero is accepted; only negative speeds are refused.
    if (st.speed < 0) {
      Reader::Scope s(_r, "speed");
      return _r.Fail("must not be negative");
    }
    std::string speedParam;
    if (!_r.GetString(j, "speedParameter", speedParam, false)) return false;
    if (!speedParam.empty()) {
      Reader::Scope s(_r, "speedParameter");
      // Can be resolved at once, unlike transition targets, because the parameters were read
      // before the layers.
      st.speedParameter = FindParameter(speedParam);
      if (st.speedParameter < 0) return _r.Fail("unknown parameter " + Quote(speedParam));
      if (_c.parameters[static_cast<std::size_t>(st.speedParameter)].type != AnimParamType::FLOAT)
        return _r.Fail("parameter " + Quote(speedParam) + " must be a float to scale the speed");
    }

    const Json* curves = nullptr;
    if (!_r.GetArray(j, "curves", curves, false)) return false;
    for (std::size_t i = 0; i < curves->size(); ++i) {
      Reader::Scope s(_r, Indexed("curves", i));
      AnimCurve curve;
      if (!ParseCurve((*curves)[i], curve)) return false;
      // The child is part of the comparison, so one state may hold several "active" curves as long
      // as each names a different child. For the other properties the child is never set, and the
      // property alone decides.
      for (const auto& other : st.curves) {
        if (other.property == curve.property && other.child == curve.child)
          return _r.Fail("this property already has a curve in this state");
      }
      st.curves.push_back(std::move(curve));
    }

    const Json* events = nullptr;
    if (!_r.GetArray(j, "events", events, false)) return false;
    for (std::size_t i = 0; i < events->size(); ++i) {
      Reader::Scope s(_r, Indexed("events", i));
      AnimEventDef ev;
      if (!ParseEvent((*events)[i], ev)) return false;
      st.events.push_back(std::move(ev));
    }
    // The document may list events in any order. The stable sort matters for ties: times 0.5, 0.2,
    // 0.5 become 0.2 followed by the two 0.5 events in the order they were written.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });

    const Json* transitions = nullptr;
    if (!_r.GetArray(j, "transitions", transitions, false)) return false;
    Pending p;
    // The state is pushed a few lines below, so the current size is the index it will get.
    p.state = static_cast<int>(layer.states.size());
    p.list = transitions;
    p.listName = "transitions";
    p.path = _r.path;
    pending.push_back(std::move(p));
    layer.states.push_back(std::move(st));
    return true;
  }

  bool ParseCurve(const Json& j, AnimCurve& curve) {
    if (!_r.CheckObject(j, {"property", "child", "time", "keys"})) return false;
    std::string prop;
    if (!_r.GetString(j, "property", prop, true)) return false;
    auto found = std::find_if(std::begin(PROPERTY_NAMES), std::end(PROPERTY_NAMES),
                              [&](const PropertyName& p) { return p.name == prop; });
    if (found == std::end(PROPERTY_NAMES)) {
      Reader::Scope s(_r, "property");
      std::string list;
      for (const auto& p : PROPERTY_NAMES) list += (list.empty() ? "" : ", ") + std::string(p.name);
      return _r.Fail("unknown property " + Quote(prop) + " (expected " + list + ")");
    }
    curve.property = found->property;
    // An "active" curve must name its child, and any other property must not, so a child given by
    // mistake is reported instead of ignored.
    if (curve.property == AnimProperty::CHILD_ACTIVE) {
      if (!_r.GetString(j, "child", curve.child, true)) return false;
    } else if (j.contains("child")) {
      Reader::Scope s(_r, "child");
      return _r.Fail("only an \"active\" curve names a child");
    }
    std::string timeMode = "normalised";
    if (!_r.GetString(j, "time", timeMode, false)) return false;
    if (timeMode == "seconds") {
      curve.seconds = true;
    } else if (timeMode != "normalised") {
      Reader::Scope s(_r, "time");
      return _r.Fail("expected \"normalised\" or \"seconds\", found " + Quote(timeMode));
    }
    const Json* keys = nullptr;
    if (!_r.GetArray(j, "keys", keys, true)) return false;
    if (keys->empty()) {
      Reader::Scope s(_r, "keys");
      return _r.Fail("a curve needs at least one key");
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
      Reader::Scope s(_r, Indexed("keys", i));
      const Json& k = (*keys)[i];
      if (!k.is_array() || k.size() != 2) return _r.Fail("expected a key [time, value]");
      AnimKey key;
      if (!_r.ReadFloat(k[0], key.time)) return false;
      // Normalised keys lie within 0..1, while keys in seconds have no upper limit. This depends
      // on `curve.seconds`, so "time" must be read before the keys.
      if (key.time < 0 || (!curve.seconds && key.time > 1))
        return _r.Fail(curve.seconds ? "key time must not be negative" : "key time must be within 0..1");
      // Keys are not sorted here: 0, 0.5, 0.3 fails at the third key. Equal times pass and keep
      // their order.
      if (!curve.keys.empty() && key.time < curve.keys.back().time) return _r.Fail("keys must be in time order");
      if (curve.property == AnimProperty::CHILD_ACTIVE) {
        if (!k[1].is_boolean()) return _r.Fail(std::string("an active key takes true or false, found ") + k[1].type_name());
        // Switches share the float key type with the other curves, so true is stored as 1 and
        // false as 0.
        key.value = k[1].get<bool>() ? 1.0f : 0.0f;
      } else if (!_r.ReadFloat(k[1], key.value)) {
        return false;
      }
      curve.keys.push_back(key);
    }
    return true;
  }

  bool ParseEvent(const Json& j, AnimEventDef& ev) {
    if (!_r.CheckObject(j, {"time", "call", "arg"})) return false;
    if (!_r.GetFloat(j, "time", ev.time, true)) return false;
    if (ev.time < 0 || ev.time > 1) {
      // GetFloat has already closed its own Scope for "time", so the segment is opened again for
      // this message.
      Reader::Scope s(_r, "time");
      return _r.Fail("event time must be within 0..1");
    }
    if (!_r.GetString(j, "call", ev.function, true)) return false;
    auto arg = j.find("arg");
    if (arg != j.end()) {
      Reader::Scope s(_r, "arg");
      // The way the number is written picks the type: 2 is stored as an int and 2.0 as a float.
      // The float test has to come first, because is_number() holds for both. Without "arg" the
      // value stays empty.
      if (arg->is_number_float()) {
        float f = 0;
        if (!_r.ReadFloat(*arg, f)) return false;
        ev.arg = f;
      } else if (arg->is_number()) {
        int i = 0;
        if (!_r.ReadInt(*arg, i)) return false;
        ev.arg = i;
      } else if (arg->is_string()) {
        ev.arg = arg->get<std::string>();
      } else {
        return _r.Fail(std::string("an event argument is an int, a float or a string, found ") + arg->type_name());
      }
    }
    return true;
  }

  bool ParseSubMachine(const Json& j, AnimLayerDef& layer, std::vector<Pending>& pending) {
    if (!_r.CheckObject(j, {"name", "default", "states", "entry", "behaviours"})) return false;
    AnimSubMachineDef sm;
    if (!_r.GetString(j, "name", sm.name, true)) return false;
    {
      Reader::Scope s(_r, "name");
      if (!ClaimName(layer, sm.name, sm.hash)) return false;
    }
    // Taken before the sub-machine is appended, so it is the index the entry will have. Its states
    // and its pending entry list are tied to it through this number.
    const int smIndex = static_cast<int>(layer.subMachines.size());

    const Json* behaviours = nullptr;
    if (!_r.GetArray(j, "behaviours", behaviours, false)) return false;
    for (std::size_t i = 0; i < behaviours->size(); ++i) {
      Reader::Scope s(_r, Indexed("behaviours", i));
      AnimBehaviourDesc desc;
      if (!ParseBehaviour((*behaviours)[i], desc)) return false;
      sm.behaviours.push_back(std::move(desc));
    }

    // States parsed here claim their names before the sub-machine itself is in the list, so add it first.
    layer.subMachines.push_back(std::move(sm));
    const Json* states = nullptr;
    if (!_r.GetArray(j, "states", states, true)) return false;
    if (states->empty()) {
      Reader::Scope s(_r, "states");
      return _r.Fail("a sub-machine needs at least one state");
    }
    std::vector<int> members;
    for (std::size_t i = 0; i < states->size(); ++i) {
      Reader::Scope s(_r, Indexed("states", i, NameOf((*states)[i])));
      // Records the index the next state will get, which holds because ParseState adds exactly
      // one. With three states already in the layer, two members get 3 and 4.
      members.push_back(static_cast<int>(layer.states.size()));
      if (!ParseState((*states)[i], layer, smIndex, pending)) return false;
    }
    // `sm` has been moved from, so the remaining fields are written to the stored entry. The
    // reference stays valid because nothing below adds another sub-machine.
    AnimSubMachineDef& def = layer.subMachines[static_cast<std::size_t>(smIndex)];
    def.states = members;
    def.defaultState = members.front();
    std::string defaultName;
    if (!_r.GetString(j, "default", defaultName, false)) return false;
    if (!defaultName.empty()) {
      Reader::Scope s(_r, "default");
      // Searches only the members. A state elsewhere in the layer is refused, even though its name
      // would resolve as a transition target.
      auto it = std::find_if(members.begin(), members.end(), [&](int m) {
        return layer.states[static_cast<std::size_t>(m)].name == defaultName;
      });
      if (it == members.end()) return _r.Fail("the default " + Quote(defaultName) + " is not a state of this sub-machine");
      def.defaultState = *it;
    }
    const Json* entry = nullptr;
    if (!_r.GetArray(j, "entry", entry, false)) return false;
    // The members are all known by now, but the entry list is deferred like the others and handled
    // in the same loop at the end of ParseLayer.
    Pending p;
    p.subMachine = smIndex;
    p.list = entry;
    p.listName = "entry";
    p.path = _r.path;
    pending.push_back(std::move(p));
    return true;
  }

  bool ParseBehaviour(const Json& j, AnimBehaviourDesc& desc) {
    if (!_r.CheckObject(j, {"type", "args"})) return false;
    if (!_r.GetString(j, "type", desc.type, true)) return false;
    // Without a check in the options, any type name is accepted as it stands.
    if (_r.Options().knowsBehaviour && !_r.Options().knowsBehaviour(desc.type)) {
      Reader::Scope s(_r, "type");
      return _r.Fail("unknown behaviour type " + Quote(desc.type));
    }
    auto args = j.find("args");
    if (args == j.end()) return true;
    Reader::Scope s(_r, "args");
    if (!args->is_object()) return _r.Fail(std::string("expected an object, found ") + args->type_name());
    // Argument names are not compared with a list; each key becomes an argument. The JSON library
    // keeps object keys sorted, so the arguments arrive in that order and not in the order
    // written.
    for (auto it = args->begin(); it != args->end(); ++it) {
      Reader::Scope a(_r, it.key());
      const Json& v = it.value();
      AnimValue value;
      if (v.is_boolean()) {
        value = v.get<bool>();
      } else if (v.is_number_float()) {
        float f = 0;
        if (!_r.ReadFloat(v, f)) return false;
        value = f;
      } else if (v.is_number()) {
        int i = 0;
        if (!_r.ReadInt(v, i)) return false;
        value = i;
      } else if (v.is_string()) {
        value = v.get<std::string>();
      } else {
        return _r.Fail(std::string("a behaviour argument is an int, a float, a bool or a string, found ") + v.type_name());
      }
      desc.args.emplace_back(it.key(), std::move(value));
    }
    return true;
  }

  enum class TransitionKind { STATE, ANY_STATE, ENTRY };

  // Shared by the three kinds of list. It runs only after the whole layer has been read, because
  // targets are looked up among the finished states and sub-machines. `subMachine` is used only
  // for entry lists.
  bool ParseTransitions(const Json& list, const char* listName, const AnimLayerDef& layer,
                        std::vector<AnimTransition>& out, TransitionKind kind, int subMachine) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Reader::Scope s(_r, Indexed(listName, i));
      const Json& j = list[i];
      // The allowed keys are what tell the kinds apart. "toSelf" passes only for any-state, and an
      // entry has neither that nor "exitTime", so the reads of those keys further down simply find
      // nothing.
      if (kind == TransitionKind::ENTRY) {
        if (!_r.CheckObject(j, {"to", "conditions"})) return false;
      } else if (kind == TransitionKind::ANY_STATE) {
        if (!_r.CheckObject(j, {"to", "conditions", "exitTime", "toSelf"})) return false;
      } else if (!_r.CheckObject(j, {"to", "conditions", "exitTime"})) {
        return false;
      }
      AnimTransition t;
      std::string to;
      if (!_r.GetString(j, "to", to, true)) return false;
      {
        Reader::Scope ts(_r, "to");
        if (!ResolveTarget(layer, to, t.target)) return false;
        // An entry picks the state in which its own sub-machine starts, so a target outside the
        // members, or another sub-machine, is refused. The member list was filled when the
        // sub-machine was parsed.
        if (kind == TransitionKind::ENTRY) {
          const auto& members = layer.subMachines[static_cast<std::size_t>(subMachine)].states;
          if (t.target.subMachine || std::find(members.begin(), members.end(), t.target.index) == members.end())
            return _r.Fail("an entry leads to a state of its own sub-machine, not to " + Quote(to));
        }
      }
      // The flag is kept apart from the value because an exit time of 0 is valid and must not look
      // like an absent one.
      if (!_r.GetFloat(j, "exitTime", t.exitTime, false, &t.hasExitTime)) return false;
      if (t.hasExitTime && (t.exitTime < 0 || t.exitTime > 1)) {
        Reader::Scope es(_r, "exitTime");
        return _r.Fail("exit time must be within 0..1");
      }
      if (!_r.GetBool(j, "toSelf", t.toSelf)) return false;
      const Json* conditions = nullptr;
      if (!_r.GetArray(j, "conditions", conditions, false)) return false;
      for (std::size_t c = 0; c < conditions->size(); ++c) {
        Reader::Scope cs(_r, Indexed("conditions", c));
        AnimCondition cond;
        if (!ParseCondition((*conditions)[c], cond)) return false;
        t.conditions.push_back(cond);
      }
      // A transition with neither would have nothing to wait for. For an entry `hasExitTime` is
      // always false at this point, so it must have at least one condition.
      if (t.conditions.empty() && !t.hasExitTime) {
        return _r.Fail(kind == TransitionKind::ENTRY
                           ? "an entry transition needs conditions (the sub-machine's default covers the rest)"
                           : "a transition needs conditions or an exit time");
      }
      out.push_back(std::move(t));
    }
    return true;
  }

  // The declared type of the parameter decides which ops are allowed and whether a value is
  // needed, so the parameter is resolved first. "op" is read as optional because a trigger takes
  // none; for the other types an empty op ends in badOp.
  bool ParseCondition(const Json& j, AnimCondition& cond) {
    if (!_r.CheckObject(j, {"param", "op", "value"})) return false;
    std::string param, op;
    if (!_r.GetString(j, "param", param, true) || !_r.GetString(j, "op", op, false)) return false;
    cond.parameter = FindParameter(param);
    if (cond.parameter < 0) {
      Reader::Scope s(_r, "param");
      return _r.Fail("unknown parameter " + Quote(param));
    }
    const AnimParamType type = _c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    const bool hasValue = j.contains("value");
    // Mentions the op that was found only if there was one, so a missing op yields just the
    // allowed list.
    auto badOp = [&](const char* allowed) {
      Reader::Scope s(_r, "op");
      return _r.Fail("parameter " + Quote(param) + " takes op " + allowed + (op.empty() ? "" : ", not " + Quote(op)));
    };
    auto noValue = [&](const char* what) {
      Reader::Scope s(_r, "value");
      return _r.Fail(std::string(what) + " condition takes no value");
    };
    switch (type) {
      case AnimParamType::TRIGGER:
        if (!op.empty()) {
          Reader::Scope s(_r, "op");
          return _r.Fail("a trigger condition takes no op (it holds while " + Quote(param) + " is set)");
        }
        if (hasValue) return noValue("a trigger");
        cond.op = AnimConditionOp::TRIGGERED;
        return true;
      case AnimParamType::BOOL:
        if (op == "true") cond.op = AnimConditionOp::IS_TRUE;
        else if (op == "false") cond.op = AnimConditionOp::IS_FALSE;
        else return badOp("\"true\" or \"false\"");
        if (hasValue) return noValue("a bool");
        return true;
      case AnimParamType::FLOAT:
        if (op == "greater") cond.op = AnimConditionOp::GREATER;
        else if (op == "less") cond.op = AnimConditionOp::LESS;
        else return badOp("\"greater\" or \"less\"");
        // "value" is required here, and a whole number such as 3 is accepted as a float.
        return _r.GetFloat(j, "value", cond.floatValue, true);
      case AnimParamType::INT:
        if (op == "equals") cond.op = AnimConditionOp::EQUALS;
        else if (op == "notEquals") cond.op = AnimConditionOp::NOT_EQUALS;
        else if (op == "greater") cond.op = AnimConditionOp::GREATER;
        else if (op == "less") cond.op = AnimConditionOp::LESS;
        else return badOp("\"equals\", \"notEquals\", \"greater\" or \"less\"");
        // Must come before the read below: on a const object, operator[] with an absent key is
        // undefined behaviour. The value has to be an integer, so 3.0 is refused.
        if (!hasValue) return _r.Fail("missing \"value\"");
        {
          Reader::Scope s(_r, "value");
          return _r.ReadInt(j["value"], cond.intValue);
        }
    }
    return true;
  }

  // Searches by name because the hash tables do not exist until the end of Run. States include
  // those inside sub-machines, so a transition may lead straight to one of them. Names are unique
  // across both lists, so searching states first never hides a sub-machine.
  bool ResolveTarget(const AnimLayerDef& layer, const std::string& name, AnimTarget& out) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) {
        out = {static_cast<int>(i), false};
        return true;
      }
    }
    for (std::size_t i = 0; i < layer.subMachines.size(); ++i) {
      if (layer.subMachines[i].name == name) {
        out = {static_cast<int>(i), true};
        return true;
      }
    }
    return _r.Fail("unknown state " + Quote(name) + " in layer " + Quote(layer.name));
  }

  // Returns an index into the controller's parameters, or -1. Callers test for -1 before they use
  // it as a subscript.
  int FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < _c.parameters.size(); ++i)
      if (_c.parameters[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace

// A syntax error from ParseJson and a broken rule from the parser both end up in `result.error`.
// `root` lives until the end of this function, which the pointers into the document held by the
// parser depend on.
AnimLoadResult AnimControllerLoader::Parse(std::string_view text, std::string_view sourceName,
                                           const AnimLoadOptions& options) {
  AnimLoadResult result;
  Json root;
  if (!ParseJson(text, sourceName, root, result.error)) return result;

  auto controller = std::make_shared<AnimController>();
  controller->name = std::string(sourceName);
  Reader reader(sourceName, options);
  ControllerParser parser(reader, *controller);
  // On failure the partly built controller is dropped with the local pointer; only the success
  // path below sets `ok` and `controller`.
  if (!parser.Run(root)) {
    result.error = reader.error;
    return result;
  }
  result.ok = true;
  result.controller = std::move(controller);
  return result;
}

// A read failure is passed on with the file reader's own message, and nothing is parsed.
AnimLoadResult AnimControllerLoader::LoadFile(const std::string& path, const AnimLoadOptions& options) {
  TextFileResult file = ReadTextFile(path);
  if (!file.ok) {
    AnimLoadResult result;
    result.error = file.error;
    return result;
  }
  // The shown form of the path becomes both the prefix of error messages and the controller's
  // name.
  return Parse(file.text, ShownPath(path), options);
}

}  // namespace borvak
