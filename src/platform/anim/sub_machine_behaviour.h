#pragma once
// Code attached to a sub-machine of a controller. The asset names the behaviour type and its constant
// arguments; the animator's owner turns that description into an instance through the factory it gives the
// runtime. A runtime makes one per controller and keeps it through restarts and swaps back to that
// controller, so anything to remember between entries belongs in parameters.
namespace borvak {

class AnimatorRuntime;

class SubMachineBehaviour {
 public:
  virtual ~SubMachineBehaviour() = default;
  // Called before the sub-machine picks its state, so parameters set here steer its entry.
  virtual void OnSubMachineEnter(AnimatorRuntime& animator, int layer) = 0;
  virtual void OnSubMachineExit(AnimatorRuntime& animator, int layer) {
    (void)animator;
    (void)layer;
  }
};

}  // namespace borvak
