/*
 * Chooses pickups by weight, makes some ahead of play and restarts the drop clock. OnFirstFrame
 * turns the weights into running sums, which SelectPickup then searches; without usable weights
 * the choice is uniform.
 */
#include "generation/pickup_generator.h"

#include "obstacles/collectable.h"
#include "platform/entity.h"
#include "platform/random.h"

namespace borvak {

void PickupGenerator::SetActive(bool set) {
  // Runs on deactivation too, so a Reset that must leave the clock at zero has to follow
  // SetActive(false).
  if (immediateGen) _timeAccum = secsBtwnPickup;
  Generator::SetActive(set);
}

void PickupGenerator::OnFirstFrame() {
  if (pickups.empty()) active = false;
  if (relativeProb.size() != pickups.size() || pickups.empty()) return;
  float sum = 0;
  for (float p : relativeProb) sum += p;
  if (!(sum > 0)) return;
  // Weights 1, 1, 2 give the sums 0.25, 0.5, 1, so a draw of 0.3 picks the second pickup.
  _cdfPickupProb.clear();
  float running = 0;
  for (float& p : relativeProb) {
    p /= sum;
    running += p;
    _cdfPickupProb.push_back(running);
  }
  _usePickupProb = true;
}

const PickupGenerator::Template* PickupGenerator::SelectPickup() {
  if (pickups.empty()) return nullptr;
  if (!_usePickupProb) return &pickups[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pickups.size())))];
  const float r = Random::Value();
  for (std::size_t i = 0; i < _cdfPickupProb.size(); ++i)
    if (_cdfPickupProb[i] > r) return &pickups[i];
  // Rounding can leave the last sum just below 1.
  return &pickups.back();
}

void PickupGenerator::Pregenerate() {
  if (pickups.empty() || _pregenPickups > maxPregenPickups) return;
  Entity* e = GenerateObject(pickups[static_cast<std::size_t>(_pregenPickups) % pickups.size()]);
  ++_pregenPickups;
  if (Collectable* c = e ? e->GetComponent<Collectable>() : nullptr) c->PregeneratePopup();
}

void PickupGenerator::Reset() {
  _timeAccum = 0;
  _nxtPickupTime = 1.5f;
  ObjectPool::Reset();
}

}  // namespace borvak
