#include "app/screens/game_screens.h"

#include "app/screens/hint_screens.h"
#include "app/screens/level_select_screen.h"
#include "app/level_run/play_area.h"
#include "app/screens/widgets.h"
#include "vocabulary/variables.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_particle_emitter.h"
#include "core/level_spawner.h"
#include "ui/broken_level_panel.h"
#include "ui/hud.h"
#include "ui/loading/loading_progress_bar.h"
#include "ui/motion/scale_animation.h"
#include "ui/fail_explanation.h"
#include "ui/info_canvas.h"
#include "ui/level_complete.h"
#include "ui/level_fail.h"
#include "ui/level_stars.h"
#include "ui/reward_effect.h"
#include "ui/privacy_link.h"
#include "ui/setting.h"

namespace Zorvik::Brikolt::App::Screens {
namespace {

using namespace Zorvik::Brikolt;
using Engine::Vec2;

// The boot loader's wait before its load starts: the bar creeps to nine tenths over it, and the
// load itself fills the rest, so the player sees it full before the level shows.
constexpr float kLoadingLeadSeconds = 3.9f;
constexpr float kLoadingLeadFill = 0.9f;

Engine::ObjectRef NewCanvas(Engine::Runtime& runtime, const char* name, int sortOrder) {
    Engine::ObjectRef canvas = runtime.CreateObject(name);
    canvas->AddComponent<Engine::Canvas>().sortOrder = sortOrder;
    return canvas;
}

// Past full size and back: a card that pops rather than slides.
float BackOut(float t) {
    // Starts at 0, since u = -1 gives 1 + (-2.7 + 1.7), and ends at exactly 1, where u is 0. In
    // between it passes 1 at about t = 0.37; at t = 0.5 it is 1 + 0.25 * 0.35 = 1.0875.
    constexpr float kOvershoot = 1.7f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
}

// A card's pop-in: past full size and back over 0.3 s, after `delay`.
void PopIn(Engine::ObjectRef object, float delay) {
    auto& pop = object->AddComponent<Zorvik::Lintrace::ScaleAnimation>();
    pop.startAnimationDelay = delay;
    pop.duration = 0.3f;
    pop.animationCurve = BackOut;
}

// A dimmed full-screen panel with a card in the middle (moved by `offset`), which pops in when
// shown if `popIn`; returns the card.
Engine::ObjectRef PanelWithCard(Engine::Runtime& runtime, Engine::ObjectRef panel, Vec2 cardSize, Vec2 offset = {},
                                bool popIn = true) {
    panel->AddComponent<Engine::UiRect>().Stretch();
    panel->AddComponent<Engine::Panel>();
    Engine::ObjectRef card = Element(runtime, panel, panel->Name() + "Card", {{0.5f, 0.5f}, offset, cardSize});
    AddImage(card, kCard).cornerRadius = 24;
    if (popIn) PopIn(card, 0);
    return card;
}

// What the caller has to wire up after AddSwitch: the button to subscribe to, and the visuals and
// animator that the owning component keeps.
struct SwitchParts {
    Engine::Button* button;
    Engine::ObjectRef on, off;
    Engine::Animator* animator;
};

// A sliding switch: a green and a grey track (the on and off visuals) and a knob the animator moves.
SwitchParts AddSwitch(Engine::Runtime& runtime, Engine::ObjectRef parent, const std::string& name, Vec2 at) {
    Engine::ObjectRef root = Element(runtime, parent, name, {{0.5f, 0}, at, {96, 48}});
    Engine::ObjectRef on = Filling(runtime, root, "On");
    AddImage(on, kGood).cornerRadius = 24;
    Engine::ObjectRef off = Filling(runtime, root, "Off");
    AddImage(off, {170, 170, 180, 255}).cornerRadius = 24;
    off->SetActive(false);  // authored "on"; opening the panel brings it in line with the stored value
    // The knob is authored at the on end, to match. At 24 right of centre its 40 width reaches 44,
    // leaving a rim of 4 inside the half width of 48.
    Engine::ObjectRef knob = Element(runtime, root, "Knob", {{0.5f, 0.5f}, {24, 0}, {40, 40}});
    AddImage(knob, kInk, Engine::ImageShape::Ellipse);
    // Fully transparent: it gives the button a target over the whole 96 by 48 switch without
    // hiding the tracks.
    auto& hit = AddImage(root, {0, 0, 0, 0});
    auto& button = root->AddComponent<Engine::Button>();
    button.targetGraphic = &hit;
    auto& animator = root->AddComponent<Engine::Animator>();
    animator.unscaledTime = true;  // the panel it sits on pauses the game
    animator.AddState("idle", {});
    Engine::AnimationClip toOn;
    // "Knob" is the child's name, so renaming that object means changing both clips. Each clip
    // runs from one end to the other in 0.1 s: -24 to 24 here, and the reverse in the other.
    toOn.Add("Knob", Engine::UiProperty::AnchoredX, {{0.0f, -24.0f}, {0.1f, 24.0f}});
    Engine::AnimationClip toOff;
    toOff.Add("Knob", Engine::UiProperty::AnchoredX, {{0.0f, 24.0f}, {0.1f, -24.0f}});
    animator.AddState("on", toOn);
    animator.AddState("off", toOff);
    return {&button, on, off, &animator};
}

// A volume slider: a thin track filled from the left up to a round handle, over a 48 px tall
// area that takes the finger.
Engine::Slider& AddSlider(Engine::Runtime& runtime, Engine::ObjectRef parent, const std::string& name, Vec2 at) {
    constexpr Vec2 size{150, 48};
    Engine::ObjectRef root = Element(runtime, parent, name, {{0.5f, 0}, at, size});
    AddImage(root, {0, 0, 0, 0});
    AddImage(Element(runtime, root, "Track", {{0.5f, 0.5f}, {0, 0}, {size.x, 12}}), {170, 170, 180, 255}).cornerRadius =
        6;
    // The fill has the full width of the track and is cut by its fill method, so the slider can
    // change an amount and leave the size alone.
    auto& fill = AddImage(Element(runtime, root, "Fill", {{0.5f, 0.5f}, {0, 0}, {size.x, 12}}), kGood);
    fill.cornerRadius = 6;
    fill.fillMethod = Engine::FillMethod::LeftToRight;
    // Placed at the right end, as for a full bar; the slider gets its UiRect below in order to
    // move it.
    Engine::ObjectRef handle = Element(runtime, root, "Handle", {{1, 0.5f}, {0, 0}, {36, 36}});
    AddImage(handle, kDarkInk, Engine::ImageShape::Ellipse);
    auto& slider = root->AddComponent<Engine::Slider>();
    slider.fill = &fill;
    slider.handle = handle->GetComponent<Engine::UiRect>();
    return slider;
}

// A full-width bar of the HUD; everything of the HUD sits on one of the two.
Engine::ObjectRef Strip(Engine::Runtime& runtime, Engine::ObjectRef canvas, const char* name, bool top, float height) {
    // The offset is half the height, inwards from the edge: a top strip 100 tall is centred at y
    // 50 and covers 0 to 100, and a bottom one is centred 50 above the lower edge.
    Engine::ObjectRef strip =
        Element(runtime, canvas, name, {{0.5f, top ? 0.0f : 1.0f}, {0, (top ? 0.5f : -0.5f) * height}, {540, height}});
    AddImage(strip, kStrip, Engine::ImageShape::Rect);
    return strip;
}

void BuildHudButtons(Engine::Runtime& runtime, Engine::ObjectRef canvas, Hud& hud) {
    const Vec2 button{76, 76};
    Engine::ObjectRef top = Strip(runtime, canvas, "TopStrip", true, GamePlayArea().topStrip);
    // Level select has a button of its own beside the title; the title moves over to make room.
    constexpr float kTitleX = 30;
    hud.levelSelectBtn =
        AddIconButton(runtime, top, "LevelSelectButton", "\u25A6", "Levels", {{0, 0}, {130, 60}, {68, 76}}).button;
    hud.levelText =
        &AddText(runtime, top, "LevelText", "Level", 30, kDarkInk, {{0.5f, 0}, {kTitleX, 42}, {250, 46}}, true);
    hud.movesText = &AddText(runtime, top, "MovesText", "Moves", 24, kDarkInk, {{0.5f, 0}, {kTitleX, 86}, {250, 36}});
    hud.skipBtn = AddIconButton(runtime, top, "SkipButton", "\u00BB", "Skip", {{0, 0}, {50, 60}, button}).button;
    hud.settingBtn =
        AddIconButton(runtime, top, "SettingButton", "\u2699", "Settings", {{1, 0}, {-54, 60}, {88, 76}}).button;

    const PlayArea& area = GamePlayArea();
    Engine::ObjectRef bottom = Strip(runtime, canvas, "BottomStrip", false, area.bottomStrip);
    const float row = (area.bottomStrip - area.bannerArea) / 2;
    ButtonParts undo =
        AddIconButton(runtime, bottom, "UndoButton", "\u21B6", "Undo", {{0, 0}, {66, row}, {96, 80}}, kAccent);
    hud.undoBtn = undo.button;
    Engine::ObjectRef badge = Element(runtime, undo.object, "UndoBadge", {{1, 0}, {-2, 18}, {34, 34}});
    AddImage(badge, kDarkInk, Engine::ImageShape::Ellipse);
    hud.undoCounter = &AddText(runtime, badge, "UndoCounter", "3", 20, kInk, {{0.5f, 0.5f}, {0, 0}, {34, 34}}, true);
    hud.restartBtn =
        AddIconButton(runtime, bottom, "RestartButton", "\u21BB", "Restart", {{1, 0}, {-66, row}, {96, 80}}).button;
    BuildHintButton(runtime, bottom);
    // Kept free for the ad banner (the strip's foot).
    Element(runtime, bottom, "BannerArea", {{0.5f, 1}, {0, -area.bannerArea / 2}, {540, area.bannerArea}});

    // The undo reward lights up around the undo button.
    Engine::ObjectRef reward = runtime.CreateObject("UndoRewardEffect", undo.object);
    reward->AddComponent<Engine::UiRect>().Stretch(-10);
    Engine::ObjectRef glow = Filling(runtime, reward, "Glow");
    AddImage(glow, {255, 214, 90, 140}).cornerRadius = 30;
    glow->SetActive(false);
    auto& pulse = glow->AddComponent<Engine::Animator>();
    Engine::AnimationClip beat;
    beat.loop = true;
    beat.Add("", Engine::UiProperty::Scale, {{0.0f, 1.0f}, {0.25f, 1.12f}, {0.5f, 1.0f}});
    pulse.AddState("pulse", beat);
    Engine::ObjectRef sparks = Element(runtime, reward, "Sparks", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
    auto& particles = sparks->AddComponent<Engine::UiParticleEmitter>();
    particles.burstCount = 18;
    particles.direction = {-80, 80};
    particles.speed = {150, 320};
    particles.palette = {{255, 214, 90, 255}, {255, 255, 255, 255}};
    auto& effect = reward->AddComponent<RewardEffect>();
    effect.rewardName = Variables::PowerReward::Undo;
    effect.animatorToEnable = &pulse;
    effect.effectToActivate = glow;
    effect.imageEffect = &particles;
}

// The level's three stars, each popping in after the card and the star before it, with the
// rule that gives them underneath.
void AddStarRow(Engine::Runtime& runtime, Engine::ObjectRef card, LevelComplete& complete, float y) {
    constexpr float kFirstStar = 0.45f, kStarGap = 0.3f, kStarPitch = 84;
    for (int i = 0; i < 3; ++i) {
        Engine::ObjectRef star = Element(runtime, card, "Star" + std::to_string(i),
                                         {{0.5f, 0}, {(static_cast<float>(i) - 1) * kStarPitch, y}, {80, 80}});
        complete.starIcons[static_cast<std::size_t>(i)] =
            &AddText(runtime, star, "StarGlyph", "\u2605", 72, kInk, {{0.5f, 0.5f}, {0, 0}, {80, 80}});
        PopIn(star, kFirstStar + kStarGap * static_cast<float>(i));
    }
    AddText(runtime, card, "StarsRule", "An undo or a hint costs a star;\na failure leaves one.", 18, kDarkInk,
            {{0.5f, 0}, {0, y + 70}, {400, 48}});
}

// The end of the set: every level done, the stars of them all, and a way to play one again.
Engine::ObjectRef BuildEndCard(Engine::Runtime& runtime, Engine::ObjectRef panel, LevelComplete& complete) {
    Engine::ObjectRef card = Element(runtime, panel, "AllLevelsDone", {{0.5f, 0.5f}, {0, 0}, {440, 460}});
    AddImage(card, kCard).cornerRadius = 24;
    PopIn(card, 0);
    const std::string total = std::to_string(Variables::TotalLevel);
    AddText(runtime, card, "AllLevelsDoneText", "All " + total + " levels done!", 36, kGood,
            {{0.5f, 0}, {0, 64}, {420, 56}}, true);
    complete.totalStarsText =
        &AddText(runtime, card, "TotalStars", "", 44, {255, 190, 40, 255}, {{0.5f, 0}, {0, 150}, {420, 60}}, true);
    AddText(runtime, card, "TotalStarsLabel", "stars, the best of every level", 20, kDarkInk,
            {{0.5f, 0}, {0, 196}, {420, 30}});
    ButtonParts replay =
        AddButton(runtime, card, "ReplayButton", "Play a level again", {{0.5f, 1}, {0, -150}, {300, 72}}, kButton, 26);
    replay.button->onClick.Subscribe<&LevelComplete::OpenLevelSelect>(&complete);
    ButtonParts next = AddButton(runtime, card, "EndNextButton", "Go on", {{0.5f, 1}, {0, -60}, {220, 72}}, kGood, 30);
    next.button->onClick.Subscribe<&LevelComplete::NextBtnClick>(&complete);
    card->SetActive(false);
    return card;
}

Engine::ObjectRef BuildCompletePanel(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef panel = runtime.CreateObject("LevelCompletePanel", canvas);
    Engine::ObjectRef card = PanelWithCard(runtime, panel, {440, 440});
    AddText(runtime, card, "Title", "Well done!", 44, kDarkInk, {{0.5f, 0}, {0, 64}, {400, 60}}, true);
    auto& complete = panel->AddComponent<LevelComplete>();
    complete.card = card;
    complete.levelNumberText =
        &AddText(runtime, card, "LevelNumber", "Level", 30, kDarkInk, {{0.5f, 0}, {0, 122}, {400, 50}});
    AddStarRow(runtime, card, complete, 200);
    ButtonParts next = AddButton(runtime, card, "NextButton", "Next", {{0.5f, 1}, {0, -60}, {220, 80}}, kGood, 32);
    next.button->onClick.Subscribe<&LevelComplete::NextBtnClick>(&complete);
    complete.allLevelsDone = BuildEndCard(runtime, panel, complete);
    Engine::ObjectRef confetti = Element(runtime, panel, "Confetti", {{0.5f, 0.3f}, {0, 0}, {10, 10}});
    auto& burst = confetti->AddComponent<Engine::UiParticleEmitter>();
    burst.burstCount = 80;
    burst.direction = {-70, 70};
    burst.speed = {350, 700};
    burst.lifetime = {1.2f, 2.0f};
    burst.palette = {{232, 106, 92, 255}, {86, 170, 120, 255}, {74, 111, 165, 255}, {255, 214, 90, 255}};
    confetti->SetActive(false);
    complete.confetti = confetti;
    panel->SetActive(false);
    return panel;
}

Engine::ObjectRef BuildFailPanel(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef panel = runtime.CreateObject("LevelFailPanel", canvas);
    Engine::ObjectRef card = PanelWithCard(runtime, panel, {440, 420});
    AddText(runtime, card, "Title", "Not quite!", 44, kDarkInk, {{0.5f, 0}, {0, 60}, {400, 60}}, true);
    auto& why = panel->AddComponent<FailExplanation>();
    why.reasonText = &AddText(runtime, card, "Reason", "", 32, kAccent, {{0.5f, 0}, {0, 118}, {400, 48}}, true);
    why.card = card;
    why.playTop = GamePlayArea().ViewportOrigin().y;
    why.playBottom = GamePlayArea().ViewportOrigin().y + GamePlayArea().ViewportSize().y;
    why.coverNames = {"HintBoosterPanel", "NoAdPanel", "SettingPanel", "LevelSelectPanel"};
    Engine::ObjectRef icon = Element(runtime, card, "FailIcon", {{0.5f, 0.5f}, {0, 10}, {100, 100}});
    AddImage(icon, kAccent, Engine::ImageShape::Ellipse);
    AddText(runtime, icon, "Cross", "X", 60, kInk, {{0.5f, 0.5f}, {0, 0}, {100, 100}}, true);
    auto& fail = panel->AddComponent<LevelFail>();
    fail.failIcon = icon;
    ButtonParts retry = AddButton(runtime, card, "RetryButton", "Retry", {{0.5f, 1}, {0, -70}, {220, 80}}, kAccent, 32);
    retry.button->onClick.Subscribe<&LevelFail::RestartScene>(&fail);
    panel->SetActive(false);
    return panel;
}

// The privacy policy's page and the consent form's privacy options, side by side, with the
// line that says where the policy is under them.
void AddPrivacyRow(Engine::Runtime& runtime, Engine::ObjectRef card, Setting& setting) {
    ButtonParts privacy =
        AddButton(runtime, card, "PrivacyButton", "Privacy policy", {{0.5f, 0}, {-104, 470}, {200, 64}}, kButton, 20);
    privacy.button->onClick.Subscribe<&Setting::OpenPrivacyPolicy>(&setting);
    ButtonParts options = AddButton(runtime, card, "PrivacyOptionsButton", "Privacy options",
                                    {{0.5f, 0}, {104, 470}, {200, 64}}, kButton, 20);
    options.button->onClick.Subscribe<&Setting::OpenPrivacyOptions>(&setting);
    setting.privacyNotice = &AddText(runtime, card, "PrivacyNotice", "", 18, kAccent, {{0.5f, 0}, {0, 530}, {420, 48}});
}

// One row a setting: the label on the left, its control on the right.
void AddSettingRows(Engine::Runtime& runtime, Engine::ObjectRef card, Setting& setting) {
    auto label = [&](const std::string& name, const char* text, float y) {
        AddText(runtime, card, name + "Label", text, 28, kDarkInk, {{0.5f, 0}, {-95, y}, {210, 48}}).horizontalAlign =
            Engine::HorizontalAlign::Left;
    };
    // A row returns its control, for the caller to subscribe the setting's own handler.
    auto switchRow = [&](const std::string& name, const char* text, float y, Engine::ObjectRef& on,
                         Engine::ObjectRef& off, Engine::Ref<Engine::Animator>& animator) -> Engine::Button& {
        label(name, text, y);
        SwitchParts parts = AddSwitch(runtime, card, name + "Switch", {150, y});
        on = parts.on;
        off = parts.off;
        animator = parts.animator;
        return *parts.button;
    };
    auto sliderRow = [&](const std::string& name, const char* text, float y,
                         Engine::Ref<Engine::Slider>& field) -> Engine::Slider& {
        label(name, text, y);
        Engine::Slider& slider = AddSlider(runtime, card, name + "Slider", {105, y});
        field = &slider;
        slider.onRelease.Subscribe<&Setting::KeepVolumes>(&setting);
        return slider;
    };
    switchRow("Sound", "Sound", 120, setting._soundOn, setting._soundOff, setting.soundAnim)
        .onClick.Subscribe<&Setting::SoundButtonClick>(&setting);
    switchRow("Haptics", "Haptics", 185, setting.hapticsOn, setting.hapticsOff, setting.HapticsAnim)
        .onClick.Subscribe<&Setting::HapticButtonClick>(&setting);
    sliderRow("Music", "Music", 255, setting.musicSlider)
        .onValueChanged.Subscribe<&Setting::MusicVolumeChanged>(&setting);
    sliderRow("Effects", "Effects", 325, setting.effectsSlider)
        .onValueChanged.Subscribe<&Setting::EffectsVolumeChanged>(&setting);
    switchRow("ReduceMotion", "Reduce motion", 395, setting.reduceMotionOn, setting.reduceMotionOff,
              setting.reduceMotionAnim)
        .onClick.Subscribe<&Setting::ReduceMotionButtonClick>(&setting);
}

Engine::ObjectRef BuildSettingPanel(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef panel = runtime.CreateObject("SettingPanel", canvas);
    // Raised so that every button stays above the medium rectangle ad (the view's foot, from
    // y 710) that the open panel shows: the card spans y 60 to 700. No pop-in: the panel
    // pauses the game clock its motion runs on.
    Engine::ObjectRef card = PanelWithCard(runtime, panel, {440, 640}, {0, -100}, false);
    AddText(runtime, card, "Title", "Settings", 42, kDarkInk, {{0.5f, 0}, {0, 50}, {400, 60}}, true);
    auto& setting = panel->AddComponent<Setting>();
    std::string error;
    if (auto link = LoadPrivacyLink(error)) {
        setting.PrivacyLink = std::move(*link);
    } else {
        Engine::Log::Write(error);
    }

    AddSettingRows(runtime, card, setting);
    AddPrivacyRow(runtime, card, setting);
    ButtonParts close =
        AddButton(runtime, card, "CloseButton", "Close", {{0.5f, 0}, {0, 600}, {200, 64}}, kDarkInk, 26);
    // Closing is deactivating the panel; the panel itself says goodbye to the ad and the input.
    Engine::ObjectRef panelRef = panel;
    close.button->onClick.Subscribe([panelRef] {
        if (Engine::GameObject* p = panelRef.Get()) p->SetActive(false);
    });
    panel->GetComponent<Engine::Panel>()->backButton = close.button;
    panel->SetActive(false);
    return panel;
}

// Over everything when the level's file does not load: what and why, and a way on.
void BuildBrokenLevelPanel(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef panel = runtime.CreateObject("BrokenLevelPanel", canvas);
    Engine::ObjectRef card = PanelWithCard(runtime, panel, {480, 460});
    AddText(runtime, card, "Title", "Level missing", 40, kDarkInk, {{0.5f, 0}, {0, 60}, {440, 56}}, true);
    auto& broken = panel->AddComponent<BrokenLevelPanel>();
    broken.messageText =
        &AddText(runtime, card, "BrokenLevelMessage", "", 20, kDarkInk, {{0.5f, 0}, {0, 190}, {440, 200}});
    ButtonParts skip =
        AddButton(runtime, card, "BrokenLevelSkip", "Skip", {{0.5f, 1}, {0, -64}, {220, 80}}, kButton, 32);
    skip.button->onClick.Subscribe<&BrokenLevelPanel::SkipLevel>(&broken);
    panel->SetActive(false);
    // The spawner must be in the scene before the screens are built. If it is not found, the panel
    // still exists but nothing here will ever show it.
    if (Engine::GameObject* spawnerObject = runtime.FindObject("LevelSpawner").Get()) {
        if (auto* spawner = spawnerObject->GetComponent<LevelSpawner>()) {
            Engine::Ref<BrokenLevelPanel> brokenRef(&broken);
            // The spawner may outlive the panel, so the handler holds a Ref and drops the message
            // when the panel is gone.
            spawner->onLoadFailed.Subscribe([brokenRef](const std::string& reason) {
                if (BrokenLevelPanel* b = brokenRef.Get()) b->Show(reason);
            });
        }
    }
}

void BuildInfoCanvas(Engine::Runtime& runtime, Engine::ObjectRef canvas) {
    Engine::ObjectRef holder = runtime.CreateObject("InfoCanvas", canvas);
    // In the top strip, over the title for the while it shows: never over the level's slots.
    Engine::ObjectRef popup = Element(runtime, holder, "InfoPopup", {{0.5f, 0}, {30, 60}, {260, 84}});
    AddImage(popup, {40, 36, 56, 255}).cornerRadius = 20;
    auto& text = AddText(runtime, popup, "InfoText", "", 26, kInk, {{0.5f, 0.5f}, {0, 0}, {250, 84}});
    auto& info = holder->AddComponent<InfoCanvas>();
    info.infoText = &text;
    info.infoObject = popup;
    info.infoData = {{"No move to undo", Variables::InfoName::NoUndoMove},
                     {"No undo left", Variables::InfoName::NoUndoPower}};
    popup->SetActive(false);
}

}  // namespace

void BuildGameScreens(Engine::Runtime& runtime) {
    Engine::ObjectRef hudCanvas = NewCanvas(runtime, "HudCanvas", 0);
    Engine::ObjectRef hudObject = runtime.CreateObject("Hud", hudCanvas);
    auto& hud = hudObject->AddComponent<Hud>();
    BuildHudButtons(runtime, hudCanvas, hud);
    BuildInfoCanvas(runtime, hudCanvas);

    Engine::ObjectRef panels = NewCanvas(runtime, "PanelCanvas", 10);
    hud.levelCompMenu = BuildCompletePanel(runtime, panels);
    hud.levelFailMenu = BuildFailPanel(runtime, panels);
    hud.settingMenu = BuildSettingPanel(runtime, panels);
    hud.levelSelectMenu = BuildLevelSelectPanel(runtime, panels);
    auto& stars = hudObject->AddComponent<LevelStars>();
    stars.hud = &hud;
    if (auto* complete = hud.levelCompMenu->GetComponent<LevelComplete>()) {
        complete->levelStars = &stars;
        complete->levelSelectMenu = hud.levelSelectMenu;
    }
    BuildHintBooster(runtime, panels);
    BuildBrokenLevelPanel(runtime, panels);
}

Engine::ObjectRef BuildLoadingScreen(Engine::Runtime& runtime) {
    Engine::ObjectRef screen = NewCanvas(runtime, "LoadingScreen", 30);
    Engine::ObjectRef backdrop = Filling(runtime, screen, "LoadingBackdrop");
    AddImage(backdrop, {74, 111, 165, 255}, Engine::ImageShape::Rect);
    AddText(runtime, screen, "GameTitle", "Brikolt", 72, kInk, {{0.5f, 0.4f}, {0, 0}, {460, 100}}, true);
    Engine::ObjectRef track = Element(runtime, screen, "LoadingTrack", {{0.5f, 0.62f}, {0, 0}, {360, 28}});
    AddImage(track, {40, 60, 96, 255}).cornerRadius = 14;
    Engine::ObjectRef fill = Filling(runtime, track, "LoadingBar", 4);
    auto& bar = AddImage(fill, kInk);
    bar.cornerRadius = 10;
    bar.fillMethod = Engine::FillMethod::LeftToRight;
    bar.fillAmount = 0;
    auto& progress = fill->AddComponent<LoadingProgressBar>();
    progress.bar = &bar;
    // The boot waits before it loads; the bar creeps over that wait rather than sit empty.
    progress.leadSeconds = kLoadingLeadSeconds;
    progress.leadFill = kLoadingLeadFill;
    AddText(runtime, screen, "LoadingText", "Loading...", 26, kInk, {{0.5f, 0.62f}, {0, 50}, {300, 40}});
    return screen;
}

void DressNoVideoPanel(Engine::Runtime& runtime) {
    // Found by name: the ad facade takes its Instance only on its first run, after the build.
    Engine::GameObject* panel = runtime.FindObject("NoAdPanel").Get();
    // The Canvas added below doubles as the mark of a dressed panel, so a second call returns here
    // and does not build the card twice. A scene without the panel is left alone as well.
    if (!panel || panel->GetComponent<Engine::Canvas>()) return;
    // Noted before the changes and put back at the end, so dressing the panel neither shows nor
    // hides it.
    bool wasActive = panel->ActiveSelf();
    panel->AddComponent<Engine::Canvas>().sortOrder = 20;
    Engine::ObjectRef shade = Filling(runtime, panel->Handle(), "NoVideoShade");
    // The shade has no image of its own; its Panel is what takes presses around the card and
    // carries the back button.
    auto& backdrop = shade->AddComponent<Engine::Panel>();
    Engine::ObjectRef card = Element(runtime, shade, "NoVideoCard", {{0.5f, 0.5f}, {0, 0}, {420, 260}});
    AddImage(card, kCard).cornerRadius = 24;
    AddText(runtime, card, "NoVideoText", "No video available right now", 26, kDarkInk,
            {{0.5f, 0}, {0, 80}, {400, 60}});
    ButtonParts ok = AddButton(runtime, card, "NoVideoClose", "OK", {{0.5f, 1}, {0, -60}, {160, 64}}, kButton, 28);
    Engine::ObjectRef panelRef = panel->Handle();
    // Closes the outer panel and not the shade. Were the shade turned off instead, the card would
    // stay hidden the next time the panel was shown.
    ok.button->onClick.Subscribe([panelRef] {
        if (Engine::GameObject* p = panelRef.Get()) p->SetActive(false);
    });
    backdrop.backButton = ok.button;
    panel->SetActive(wasActive);
}

}  // namespace Zorvik::Brikolt::App::Screens
