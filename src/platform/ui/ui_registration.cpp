/*
 * Enters the interface's enums, the binding record and the components in the registry, tying text
 * names to members. World looks up a component's type there when it is attached, so RegisterUi has
 * to run before such components join a world. Fields are the values that can be set by name, and
 * operations are the methods that can be called by name, for instance from a UiBinding.
 */
#include "platform/ui/ui_registration.h"

#include "platform/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/navigation_panel.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void RegisterUi() {
  Registry& r = Registry::Get();
  r.Enum<TextAlign>("TextAlign", {{"LEFT", TextAlign::LEFT}, {"CENTER", TextAlign::CENTER}, {"RIGHT", TextAlign::RIGHT}});
  r.Enum<TextVerticalAlign>("TextVerticalAlign", {{"TOP", TextVerticalAlign::TOP},
                                                  {"MIDDLE", TextVerticalAlign::MIDDLE},
                                                  {"BOTTOM", TextVerticalAlign::BOTTOM}});
  // These names are the keys of a binding in scene data, so changing a string here changes the
  // data format even if the member keeps its name.
  r.Record<UiBinding>("UiBinding")
      .Field("target", &UiBinding::target)
      .Field("operation", &UiBinding::operation)
      .Field("argument", &UiBinding::argument);

  // UiLayer::Canvases sorts by this value, lowest first, so a higher number puts a canvas on top.
  r.Component<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  r.Component<UiRect>("UiRect")
      .Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("sizeDelta", &UiRect::sizeDelta);
  // SetVisible goes through SetEnabled, so an image hidden by this operation is neither drawn nor
  // hit by touches, whatever raycastTarget says.
  r.Component<UiImage>("UiImage")
      .Field("sprite", &UiImage::sprite)
      .Field("color", &UiImage::color)
      .Field("raycastTarget", &UiImage::raycastTarget)
      .Op("SetVisible", &UiImage::SetVisible);
  r.Component<UiText>("UiText")
      .Field("text", &UiText::text)
      .Field("fontSize", &UiText::fontSize)
      .Field("bold", &UiText::bold)
      .Field("color", &UiText::color)
      .Field("alignment", &UiText::alignment)
      .Field("verticalAlignment", &UiText::verticalAlignment)
      .Field("wrap", &UiText::wrap)
      .Field("raycastTarget", &UiText::raycastTarget)
      .Op("SetText", &UiText::SetText);
  r.Component<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Op("SetInteractable", &Selectable::SetInteractable);
  // The base is named so that the inherited interactable and SetInteractable are described once,
  // under Selectable, and not repeated for Button and Slider.
  r.Component<Button>("Button")
      .Base<Selectable>()
      .Field("onClick", &Button::onClick)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Op("Click", &Button::Click);
  r.Component<Slider>("Slider")
      .Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue);
  r.Component<PointerEvents>("PointerEvents");
  r.Component<EventSystem>("EventSystem");
  // UiLayer::Build reads the two highlight fields to draw the frame around the selected element.
  r.Component<NavigationPanel>("NavigationPanel")
      .Field("firstSelected", &NavigationPanel::firstSelected)
      .Field("backButton", &NavigationPanel::backButton)
      .Field("highlightColor", &NavigationPanel::highlightColor)
      .Field("highlightWidth", &NavigationPanel::highlightWidth);
}

}  // namespace borvak
