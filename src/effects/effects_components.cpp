/*
 * Describes the background and screen-fitting components to the registry, pairing each text name
 * with the C++ member, operation or enumerator it stands for. It only registers types and creates
 * no component. Enums come just before the component that declares them, and the BackgroundSpan
 * record comes before MenuBackground.
 */
#include "effects/effects_components.h"

#include "core/moving_object.h"
#include "core/value_bounds.h"
#include "effects/background.h"
#include "effects/background_manager.h"
#include "effects/background_span.h"
#include "effects/image_slider.h"
#include "effects/menu_background.h"
#include "effects/ortho_resizer.h"
#include "effects/rand_screen_location.h"
#include "effects/resizer.h"
#include "effects/screen_aligned_sprite.h"
#include "effects/screen_fit_sprite.h"
#include "platform/registry.h"
#include "platform/render/camera.h"

namespace borvak {

// The text names are independent of the C++ identifiers: renaming a member leaves its registered
// name as it was, and a new member is not registered until it is added here.
void RegisterEffectsComponents() {
  Registry& r = Registry::Get();
  using SAS = ScreenAlignedSprite;
  r.Enum<SAS::AlignmentType>("AlignmentType", {{"NONE", SAS::AlignmentType::NONE},
                                               {"TOP", SAS::AlignmentType::TOP},
                                               {"BOTTOM", SAS::AlignmentType::BOTTOM},
                                               {"RIGHT", SAS::AlignmentType::RIGHT},
                                               {"LEFT", SAS::AlignmentType::LEFT}});
  // The cast selects the AlignSprite that takes one float, which leaves no doubt should there be
  // other overloads.
  r.Component<SAS>("ScreenAlignedSprite").Field("alignment", &SAS::alignment).Op("AlignSprite", static_cast<void (SAS::*)(float)>(&SAS::AlignSprite));

  // StationaryObject is named as the base, and only the fields Background itself declares are
  // listed. Its private flags are left out: they are run-time state and start false.
  r.Component<Background>("Background")
      .Base<StationaryObject>()
      .Field("invertBackgroundChecks", &Background::invertBackgroundChecks)
      .Field("disableDuringRSD", &Background::disableDuringRSD)
      .Field("forceParent", &Background::forceParent)
      .Field("background", &Background::background)
      .Field("deletePosition", &Background::deletePosition)
      .Field("createPosition", &Background::createPosition)
      .Field("newPosition", &Background::newPosition);
  // The bound matters because pregenNum applies to each source: 4 sources with pregenNum 2 make 8
  // copies on creation, 12 stocked tiles in all. At 0 the stock starts with the sources alone, and
  // copies are made when those are in use.
  r.Component<BackgroundManager>("BackgroundManager")
      .Field("backgrounds", &BackgroundManager::backgrounds)
      .Field("pregenNum", &BackgroundManager::pregenNum, Between(0, ValueBounds::MAX_PREGEN));
  // A record, not a component: BackgroundSpan is a plain struct holding a threshold and an entity
  // reference.
  r.Record<BackgroundSpan>("BackgroundSpan")
      .Field("minimumProgression", &BackgroundSpan::minimumProgression)
      .Field("background", &BackgroundSpan::background);
  r.Component<MenuBackground>("MenuBackground").Field("backgrounds", &MenuBackground::backgrounds);

  r.Component<ScreenFitSprite>("ScreenFitSprite").Op("FitScreen", &ScreenFitSprite::FitScreen);
  // The text "FitType" is used twice, here and for Resizer's enum below. The C++ type given as the
  // template argument differs, and so do the enumerator names.
  r.Enum<OrthoResizer::FitType>("FitType", {{"WIDTH", OrthoResizer::FitType::WIDTH}, {"HEIGHT", OrthoResizer::FitType::HEIGHT}});
  r.Component<OrthoResizer>("OrthoResizer")
      .Field("resizeOnAwake", &OrthoResizer::resizeOnAwake)
      .Field("cameraToResize", &OrthoResizer::cameraToResize)
      .Field("fitInScreen", &OrthoResizer::fitInScreen)
      .Field("fitType", &OrthoResizer::fitType)
      .Op("OrthoResize", &OrthoResizer::OrthoResize);
  r.Enum<Resizer::FitType>("FitType", {{"Default", Resizer::FitType::Default},
                                       {"FitHeight", Resizer::FitType::FitHeight},
                                       {"FitWidth", Resizer::FitType::FitWidth}});
  r.Component<Resizer>("Resizer").Field("fitType", &Resizer::fitType);
  // SCREEN_EPSILON is spelled like a constant but is registered as a field, just as the two frame
  // settings are.
  r.Component<RandScreenLocation>("RandScreenLocation")
      .Field("SCREEN_EPSILON", &RandScreenLocation::SCREEN_EPSILON)
      .Field("framesInLocation", &RandScreenLocation::framesInLocation)
      .Field("framesOffset", &RandScreenLocation::framesOffset);
  using IS = ImageSlider;
  r.Enum<IS::SlideType>("SlideType", {{"Default", IS::SlideType::Default},
                                      {"SlideRight", IS::SlideType::SlideRight},
                                      {"SlideLeft", IS::SlideType::SlideLeft},
                                      {"SlideUp", IS::SlideType::SlideUp},
                                      {"SlideDown", IS::SlideType::SlideDown}});
  r.Component<IS>("ImageSlider")
      .Field("slideType", &IS::slideType)
      .Field("slideSpeed", &IS::slideSpeed)
      .Field("clampSlide", &IS::clampSlide)
      .Field("stationaryCamera", &IS::stationaryCamera);
}

}  // namespace borvak
