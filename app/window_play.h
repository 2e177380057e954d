#pragma once
// The game in a window, and frames rendered with no window into a PNG.

#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace Engine {
class RenderTarget;
class SceneRenderer;
class UiRenderer;
}  // namespace Engine

namespace Zorvik::Brikolt::App {

/// Makes `scene` draw as the window does: soft edges, then the mechanisms, the piece marks and
/// the landing puffs over the scene. The UI's overlay, added after, draws on top of them.
void SetUpWindowScene(Engine::SceneRenderer& scene);
/// Adds the UI's overlay to `scene`, drawn onto `target` as the window draws it: where the
/// target has direct pixels, from the UI's layer, laid in the scene's own pass. `ui` and
/// `target` must outlive the overlay; RemoveUiOverlay takes it away. Returns its id.
int AddUiOverlay(Engine::SceneRenderer& scene, Engine::UiRenderer& ui, Engine::RenderTarget& target);
void RemoveUiOverlay(Engine::SceneRenderer& scene, int overlay);

/// Opens the window and plays until it is closed (or for --frames frames). Exit code.
int RunWindowPlay(const CommandLine& line, std::ostream& err);
/// Renders --frames frames on the virtual clock with the taps applied and saves the last one.
int RunScreenshot(const CommandLine& line, std::ostream& out, std::ostream& err);
/// A message box for a player who started the game from a launcher and sees no terminal.
void ShowStartupMessage(const std::string& message);

}  // namespace Zorvik::Brikolt::App
