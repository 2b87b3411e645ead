#pragma once
// The banner shown when a wave is cleared: either every animator and image under this entity, or one
// override entity per wave. The level controller reaches it through the static calls.
#include <vector>

#include "level/sequence_parts.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class WaveClear : public Component {
 public:
  static WaveClear* instance() { return _us.Get(); }

  bool useChildren = true;
  std::vector<Ref<Entity>> overrides;  // one banner per wave, used when useChildren is off

  static void StartSequence(int wave, bool isPerfectWave);
  static void Hide();
  int DisplayIndex() const { return _dispIndex; }

  void OnFirstFrame() override;

 private:
  static Ref<WaveClear> _us;
  static SequenceParts _parts;
  int _dispIndex = -1;
};

}  // namespace borvak
