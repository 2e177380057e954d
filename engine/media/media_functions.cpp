// Written by tools/media/make-media-functions.py from the installed headers; run it again to
// add a function. Each definition stands in for the library's own and opens that library
// on its first call.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/media/media_library.h"

using Engine::MediaLibrary;

extern "C" {

// The static local is filled on the first pass through the function, and C++ makes other threads
// wait while that happens. Later calls skip MediaLibrary and its lookup and go straight through
// the stored pointer.
void FcConfigDestroy(FcConfig* config) {
    // decltype only reads the type the header declares, so nothing is called or linked here. The
    // quoted name is not checked by the compiler: Find casts whatever address Symbol returns, so a
    // name that differs from the type's function would compile and then be called with the wrong
    // signature.
    static const auto call =
        MediaLibrary::Find<decltype(&::FcConfigDestroy)>(MediaLibrary::Fontconfig, "FcConfigDestroy");
    call(config);
}

// Edits the pattern in place by applying the configuration's rules. It belongs before
// FcDefaultSubstitute and FcFontMatch, because a match on an unsubstituted pattern ignores aliases
// such as a generic family name.
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcConfigSubstitute)>(MediaLibrary::Fontconfig, "FcConfigSubstitute");
    return call(config, p, kind);
}

// Fills in only the properties the pattern still lacks, so it has to follow FcConfigSubstitute;
// run earlier, its defaults would look like explicit requests to the configuration's rules.
void FcDefaultSubstitute(FcPattern* pattern) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcDefaultSubstitute)>(MediaLibrary::Fontconfig, "FcDefaultSubstitute");
    call(pattern);
}

// Returns the nearest font, not necessarily the requested one, as a new pattern that the caller
// releases with FcPatternDestroy. Both substitution steps must already have run on p.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
    static const auto call = MediaLibrary::Find<decltype(&::FcFontMatch)>(MediaLibrary::Fontconfig, "FcFontMatch");
    return call(config, p, result);
}

// The configuration returned belongs to the caller and does not become the current one, so it has
// to be passed explicitly to the substitution and match calls and released with FcConfigDestroy.
FcConfig* FcInitLoadConfigAndFonts(void) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcInitLoadConfigAndFonts)>(MediaLibrary::Fontconfig, "FcInitLoadConfigAndFonts");
    return call();
}

// Turns a textual name such as "Sans:bold" into a new pattern owned by the caller, or null when
// the text cannot be parsed.
FcPattern* FcNameParse(const FcChar8* name) {
    static const auto call = MediaLibrary::Find<decltype(&::FcNameParse)>(MediaLibrary::Fontconfig, "FcNameParse");
    return call(name);
}

// Drops one reference. Strings obtained through FcPatternGetString point into the pattern, so copy
// what is needed before the last reference goes.
void FcPatternDestroy(FcPattern* p) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcPatternDestroy)>(MediaLibrary::Fontconfig, "FcPatternDestroy");
    call(p);
}

// n picks among several values of one property, 0 being the first. On a match *s points into the
// pattern and must not be freed; on other results it should not be read, so test for FcResultMatch
// first.
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcPatternGetString)>(MediaLibrary::Fontconfig, "FcPatternGetString");
    return call(p, object, n, s);
}

// Zero means equal. Since FcFontMatch falls back to another font instead of failing, comparing
// family names is how a caller can tell a real hit from a fallback.
int FcStrCmpIgnoreCase(const FcChar8* s1, const FcChar8* s2) {
    static const auto call =
        MediaLibrary::Find<decltype(&::FcStrCmpIgnoreCase)>(MediaLibrary::Fontconfig, "FcStrCmpIgnoreCase");
    return call(s1, s2);
}

// Yields a surface the caller frees with SDL_FreeSurface, or null on failure with the reason in
// SDL_GetError. The lookup here goes to the Image library, while freeing goes to Sdl, so both get
// opened.
SDL_Surface* IMG_Load(const char* file) {
    static const auto call = MediaLibrary::Find<decltype(&::IMG_Load)>(MediaLibrary::Image, "IMG_Load");
    return call(file);
}

// The texture is tied to this renderer and cannot be drawn with another one; it also dies with the
// renderer.
SDL_Texture* IMG_LoadTexture(SDL_Renderer* renderer, const char* file) {
    static const auto call = MediaLibrary::Find<decltype(&::IMG_LoadTexture)>(MediaLibrary::Image, "IMG_LoadTexture");
    return call(renderer, file);
}

int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    static const auto call = MediaLibrary::Find<decltype(&::IMG_SavePNG)>(MediaLibrary::Image, "IMG_SavePNG");
    return call(surface, file);
}

// A nonzero freedst hands dst over: the call closes the stream, and the caller must not touch it
// afterwards. With 0 the caller still has to close it.
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
    static const auto call = MediaLibrary::Find<decltype(&::IMG_SavePNG_RW)>(MediaLibrary::Image, "IMG_SavePNG_RW");
    return call(surface, dst, freedst);
}

// Lowering the count halts the channels above the new limit: going from 16 to 8 stops channels 8
// to 15. A negative argument changes nothing and just reports the current count.
int Mix_AllocateChannels(int numchans) {
    static const auto call =
        MediaLibrary::Find<decltype(&::Mix_AllocateChannels)>(MediaLibrary::Mixer, "Mix_AllocateChannels");
    return call(numchans);
}

// Opens are counted, so the device shuts down only when each successful Mix_OpenAudioDevice has
// had its matching close.
void Mix_CloseAudio(void) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_CloseAudio)>(MediaLibrary::Mixer, "Mix_CloseAudio");
    call();
}

// Channels still playing the chunk are halted first, since the mixer reads the sample memory
// directly during playback.
void Mix_FreeChunk(Mix_Chunk* chunk) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_FreeChunk)>(MediaLibrary::Mixer, "Mix_FreeChunk");
    call(chunk);
}

// Passing -1 halts all channels rather than one.
int Mix_HaltChannel(int channel) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_HaltChannel)>(MediaLibrary::Mixer, "Mix_HaltChannel");
    return call(channel);
}

// Samples are converted to the opened device's format while loading, so Mix_OpenAudioDevice must
// have succeeded before this. A nonzero freesrc closes src for the caller.
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_LoadWAV_RW)>(MediaLibrary::Mixer, "Mix_LoadWAV_RW");
    return call(src, freesrc);
}

// allowed_changes decides who adapts when the hardware differs: with 0 the requested format is
// kept and SDL converts, while set flags let the device's own values through, so the caller can no
// longer assume what it asked for.
int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
    static const auto call =
        MediaLibrary::Find<decltype(&::Mix_OpenAudioDevice)>(MediaLibrary::Mixer, "Mix_OpenAudioDevice");
    return call(frequency, format, channels, chunksize, device, allowed_changes);
}

void Mix_Pause(int channel) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_Pause)>(MediaLibrary::Mixer, "Mix_Pause");
    call(channel);
}

// For -1 the result is the number of paused channels, not a yes or no.
int Mix_Paused(int channel) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_Paused)>(MediaLibrary::Mixer, "Mix_Paused");
    return call(channel);
}

// mixFunc runs on the audio thread after the channels are mixed, so data reached through arg needs
// its own synchronization and must outlive the registration. len counts bytes: with 16-bit stereo,
// 4 bytes per frame, a len of 1024 is 256 frames. A null mixFunc removes the hook.
void Mix_SetPostMix(void (*mixFunc)(void* udata, Uint8* stream, int len), void* arg) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_SetPostMix)>(MediaLibrary::Mixer, "Mix_SetPostMix");
    call(mixFunc, arg);
}

// loops counts repeats beyond the first pass: 0 plays once, 2 plays three times, -1 repeats until
// halted. Channel -1 takes the first free one, and the return value names the channel used, or is
// -1 on failure.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_PlayChannel)>(MediaLibrary::Mixer, "Mix_PlayChannel");
    return call(channel, chunk, loops);
}

// A paused channel still counts as playing, so pair this with Mix_Paused to learn whether sound is
// actually coming out.
int Mix_Playing(int channel) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_Playing)>(MediaLibrary::Mixer, "Mix_Playing");
    return call(channel);
}

void Mix_Resume(int channel) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_Resume)>(MediaLibrary::Mixer, "Mix_Resume");
    call(channel);
}

// Volumes run from 0 to 128, so 64 is half. A volume of -1 leaves the setting alone and only
// queries it.
int Mix_Volume(int channel, int volume) {
    static const auto call = MediaLibrary::Find<decltype(&::Mix_Volume)>(MediaLibrary::Mixer, "Mix_Volume");
    return call(channel, volume);
}

// The filter runs as an event is queued, on whichever thread queues it, and not when SDL_PollEvent
// later delivers it. userdata must stay valid until SDL_DelEventWatch.
void SDL_AddEventWatch(SDL_EventFilter filter, void* userdata) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_AddEventWatch)>(MediaLibrary::Sdl, "SDL_AddEventWatch");
    call(filter, userdata);
}

// Gives a bare stream structure whose callbacks the caller must fill in before use. Its close
// callback is the usual place to call SDL_FreeRW.
SDL_RWops* SDL_AllocRW(void) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_AllocRW)>(MediaLibrary::Sdl, "SDL_AllocRW");
    return call();
}

// src is left as it was and the converted copy is a new surface, so the caller ends up with two
// surfaces to free.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_ConvertSurfaceFormat)>(MediaLibrary::Sdl, "SDL_ConvertSurfaceFormat");
    return call(src, pixel_format, flags);
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_CreateRGBSurfaceWithFormat)>(
        MediaLibrary::Sdl, "SDL_CreateRGBSurfaceWithFormat");
    return call(flags, width, height, depth, format);
}

// The surface borrows pixels without copying, so the buffer must outlive it and is not released by
// SDL_FreeSurface. pitch is in bytes: a row of 100 pixels at 32 bits needs at least 400.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_CreateRGBSurfaceWithFormatFrom)>(
        MediaLibrary::Sdl, "SDL_CreateRGBSurfaceWithFormatFrom");
    return call(pixels, width, height, depth, pitch, format);
}

// Index -1 picks the first driver that satisfies flags. A window drawn through a renderer should
// not also be drawn through SDL_GetWindowSurface.
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_CreateRenderer)>(MediaLibrary::Sdl, "SDL_CreateRenderer");
    return call(window, index, flags);
}

// Drawing lands in the surface's own pixels, so the surface has to outlive the renderer.
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_CreateSoftwareRenderer)>(MediaLibrary::Sdl, "SDL_CreateSoftwareRenderer");
    return call(surface);
}

// New texture memory has no defined contents; fill it before drawing. access must be the streaming
// kind if SDL_LockTexture is to work on it.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_CreateTexture)>(MediaLibrary::Sdl, "SDL_CreateTexture");
    return call(renderer, format, access, w, h);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_CreateWindow)>(MediaLibrary::Sdl, "SDL_CreateWindow");
    return call(title, x, y, w, h, flags);
}

// Both the filter and userdata must equal the pair given to SDL_AddEventWatch; otherwise the watch
// stays registered.
void SDL_DelEventWatch(SDL_EventFilter filter, void* userdata) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_DelEventWatch)>(MediaLibrary::Sdl, "SDL_DelEventWatch");
    call(filter, userdata);
}

// Takes the renderer's remaining textures with it, so destroy textures before this call, not
// after, and the renderer before its window.
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_DestroyRenderer)>(MediaLibrary::Sdl, "SDL_DestroyRenderer");
    call(renderer);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_DestroyTexture)>(MediaLibrary::Sdl, "SDL_DestroyTexture");
    call(texture);
}

void SDL_DestroyWindow(SDL_Window* window) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_DestroyWindow)>(MediaLibrary::Sdl, "SDL_DestroyWindow");
    call(window);
}

// color is a packed pixel in dst's own format, as SDL_MapRGB or SDL_MapRGBA produces, and the fill
// is limited to the surface's clip rectangle. A null rect means the whole surface.
int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_FillRect)>(MediaLibrary::Sdl, "SDL_FillRect");
    return call(dst, rect, color);
}

// Releases just the structure from SDL_AllocRW and does not run its close callback, so anything
// the stream holds must be closed separately.
void SDL_FreeRW(SDL_RWops* area) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_FreeRW)>(MediaLibrary::Sdl, "SDL_FreeRW");
    call(area);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_FreeSurface)>(MediaLibrary::Sdl, "SDL_FreeSurface");
    call(surface);
}

// Null means audio is not initialized. Even a plain query like this opens the SDL library on first
// use, so code paths meant to run without it must avoid asking.
const char* SDL_GetCurrentAudioDriver(void) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetCurrentAudioDriver)>(MediaLibrary::Sdl, "SDL_GetCurrentAudioDriver");
    return call();
}

int SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetCurrentDisplayMode)>(MediaLibrary::Sdl, "SDL_GetCurrentDisplayMode");
    return call(displayIndex, mode);
}

const char* SDL_GetCurrentVideoDriver(void) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetCurrentVideoDriver)>(MediaLibrary::Sdl, "SDL_GetCurrentVideoDriver");
    return call();
}

// Leaves out areas the desktop reserves, such as a taskbar, so it suits sizing a window better
// than SDL_GetCurrentDisplayMode, which gives the full screen.
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetDisplayUsableBounds)>(MediaLibrary::Sdl, "SDL_GetDisplayUsableBounds");
    return call(displayIndex, rect);
}

// Success does not clear the text, so check a call's return value before trusting it, and copy it
// before another SDL call can overwrite it. Errors from the mixer, font and image libraries arrive
// here too. A library that cannot be opened is never reported this way, because Symbol stops the
// program first.
const char* SDL_GetError(void) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetError)>(MediaLibrary::Sdl, "SDL_GetError");
    return call();
}

const char* SDL_GetHint(const char* name) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetHint)>(MediaLibrary::Sdl, "SDL_GetHint");
    return call(name);
}

const char* SDL_GetKeyName(SDL_Keycode key) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetKeyName)>(MediaLibrary::Sdl, "SDL_GetKeyName");
    return call(key);
}

SDL_Keymod SDL_GetModState(void) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetModState)>(MediaLibrary::Sdl, "SDL_GetModState");
    return call();
}

// Channels narrower than 8 bits are stretched to the full range, so a 5-bit value of 31 comes out
// as 255.
void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetRGB)>(MediaLibrary::Sdl, "SDL_GetRGB");
    call(pixel, format, r, g, b);
}

// A format without alpha reports a as 255, fully opaque.
void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetRGBA)>(MediaLibrary::Sdl, "SDL_GetRGBA");
    call(pixel, format, r, g, b, a);
}

int SDL_GetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode* blendMode) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetRenderDrawBlendMode)>(MediaLibrary::Sdl, "SDL_GetRenderDrawBlendMode");
    return call(renderer, blendMode);
}

int SDL_GetRenderDrawColor(SDL_Renderer* renderer, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetRenderDrawColor)>(MediaLibrary::Sdl, "SDL_GetRenderDrawColor");
    return call(renderer, r, g, b, a);
}

int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetRendererInfo)>(MediaLibrary::Sdl, "SDL_GetRendererInfo");
    return call(renderer, info);
}

// Measured in pixels, which can differ from SDL_GetWindowSize on high-density displays: an 800 by
// 600 window at double density has a 1600 by 1200 output.
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetRendererOutputSize)>(MediaLibrary::Sdl, "SDL_GetRendererOutputSize");
    return call(renderer, w, h);
}

int SDL_GetWindowDisplayIndex(SDL_Window* window) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetWindowDisplayIndex)>(MediaLibrary::Sdl, "SDL_GetWindowDisplayIndex");
    return call(window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_GetWindowSize)>(MediaLibrary::Sdl, "SDL_GetWindowSize");
    call(window, w, h);
}

// The window owns this surface, so the caller must not free it, and a resize invalidates it: ask
// again instead of keeping the pointer.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_GetWindowSurface)>(MediaLibrary::Sdl, "SDL_GetWindowSurface");
    return call(window);
}

void SDL_HapticClose(SDL_Haptic* haptic) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_HapticClose)>(MediaLibrary::Sdl, "SDL_HapticClose");
    call(haptic);
}

int SDL_HapticIndex(SDL_Haptic* haptic) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_HapticIndex)>(MediaLibrary::Sdl, "SDL_HapticIndex");
    return call(haptic);
}

// Takes a device index, below SDL_NumHaptics, and works before opening; SDL_HapticIndex maps an
// open handle back to that index.
const char* SDL_HapticName(int device_index) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_HapticName)>(MediaLibrary::Sdl, "SDL_HapticName");
    return call(device_index);
}

SDL_Haptic* SDL_HapticOpen(int device_index) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_HapticOpen)>(MediaLibrary::Sdl, "SDL_HapticOpen");
    return call(device_index);
}

// Must succeed before SDL_HapticRumblePlay is used on the same handle.
int SDL_HapticRumbleInit(SDL_Haptic* haptic) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_HapticRumbleInit)>(MediaLibrary::Sdl, "SDL_HapticRumbleInit");
    return call(haptic);
}

// strength runs from 0 to 1 and length is in milliseconds.
int SDL_HapticRumblePlay(SDL_Haptic* haptic, float strength, Uint32 length) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_HapticRumblePlay)>(MediaLibrary::Sdl, "SDL_HapticRumblePlay");
    return call(haptic, strength, length);
}

// Three outcomes share the int: 1 for supported, 0 for not, negative for an error. Testing for
// nonzero alone would take an error for support.
int SDL_HapticRumbleSupported(SDL_Haptic* haptic) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_HapticRumbleSupported)>(MediaLibrary::Sdl, "SDL_HapticRumbleSupported");
    return call(haptic);
}

// Subsystems are reference counted, so each successful call needs one SDL_QuitSubSystem with the
// same flags.
int SDL_InitSubSystem(Uint32 flags) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_InitSubSystem)>(MediaLibrary::Sdl, "SDL_InitSubSystem");
    return call(flags);
}

int SDL_LockSurface(SDL_Surface* surface) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_LockSurface)>(MediaLibrary::Sdl, "SDL_LockSurface");
    return call(surface);
}

// Works on streaming textures only. The memory is for writing and may not hold the old picture, so
// write the whole locked area. Advance rows by *pitch bytes, which can exceed width times pixel
// size.
int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_LockTexture)>(MediaLibrary::Sdl, "SDL_LockTexture");
    return call(texture, rect, pixels, pitch);
}

// The packed value is valid only for this format. If the format has alpha, the pixel comes out
// opaque.
Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_MapRGB)>(MediaLibrary::Sdl, "SDL_MapRGB");
    return call(format, r, g, b);
}

Uint32 SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_MapRGBA)>(MediaLibrary::Sdl, "SDL_MapRGBA");
    return call(format, r, g, b, a);
}

int SDL_NumHaptics(void) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_NumHaptics)>(MediaLibrary::Sdl, "SDL_NumHaptics");
    return call();
}

int SDL_OpenURL(const char* url) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_OpenURL)>(MediaLibrary::Sdl, "SDL_OpenURL");
    return call(url);
}

// Returns 1 when an event was taken and 0 when the queue is empty, hence the usual loop until 0.
// It also gathers input from the system, so it belongs on the thread that set up video.
int SDL_PollEvent(SDL_Event* event) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_PollEvent)>(MediaLibrary::Sdl, "SDL_PollEvent");
    return call(event);
}

// The event is copied into the queue, so a local variable will do, but pointers inside it must
// stay valid until it is handled. 1 means queued, 0 filtered out, negative failed.
int SDL_PushEvent(SDL_Event* event) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_PushEvent)>(MediaLibrary::Sdl, "SDL_PushEvent");
    return call(event);
}

void SDL_QuitSubSystem(Uint32 flags) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_QuitSubSystem)>(MediaLibrary::Sdl, "SDL_QuitSubSystem");
    call(flags);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_RWFromFile)>(MediaLibrary::Sdl, "SDL_RWFromFile");
    return call(file, mode);
}

// Fills the whole target with the current draw colour, regardless of viewport and clip rectangle.
int SDL_RenderClear(SDL_Renderer* renderer) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_RenderClear)>(MediaLibrary::Sdl, "SDL_RenderClear");
    return call(renderer);
}

// The source rectangle is in whole texels and the destination in floats, which allows sub-pixel
// placement. Null means the whole texture or the whole target.
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_RenderCopyF)>(MediaLibrary::Sdl, "SDL_RenderCopyF");
    return call(renderer, texture, srcrect, dstrect);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderFillRect)>(MediaLibrary::Sdl, "SDL_RenderFillRect");
    return call(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderFillRectF)>(MediaLibrary::Sdl, "SDL_RenderFillRectF");
    return call(renderer, rect);
}

// Pushes batched drawing out early, which matters when other code is about to use the same
// graphics API directly.
int SDL_RenderFlush(SDL_Renderer* renderer) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_RenderFlush)>(MediaLibrary::Sdl, "SDL_RenderFlush");
    return call(renderer);
}

// Every three indices make a triangle, so a quad takes 4 vertices and 6 indices, for example 0, 1,
// 2, 0, 2, 3. Null indices use the vertices in order.
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                       const int* indices, int num_indices) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderGeometry)>(MediaLibrary::Sdl, "SDL_RenderGeometry");
    return call(renderer, texture, vertices, num_vertices, indices, num_indices);
}

// An empty rectangle is ambiguous by itself; SDL_RenderIsClipEnabled tells clipping switched off
// from clipping to nothing.
void SDL_RenderGetClipRect(SDL_Renderer* renderer, SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderGetClipRect)>(MediaLibrary::Sdl, "SDL_RenderGetClipRect");
    call(renderer, rect);
}

void SDL_RenderGetScale(SDL_Renderer* renderer, float* scaleX, float* scaleY) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderGetScale)>(MediaLibrary::Sdl, "SDL_RenderGetScale");
    call(renderer, scaleX, scaleY);
}

void SDL_RenderGetViewport(SDL_Renderer* renderer, SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderGetViewport)>(MediaLibrary::Sdl, "SDL_RenderGetViewport");
    call(renderer, rect);
}

SDL_bool SDL_RenderIsClipEnabled(SDL_Renderer* renderer) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderIsClipEnabled)>(MediaLibrary::Sdl, "SDL_RenderIsClipEnabled");
    return call(renderer);
}

// The back buffer's contents are undefined afterwards, so each frame must be drawn in full.
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_RenderPresent)>(MediaLibrary::Sdl, "SDL_RenderPresent");
    call(renderer);
}

// Call it before SDL_RenderPresent, while the frame is still there. The buffer needs at least
// pitch times the rectangle's height in bytes. Waiting for the graphics card makes this slow.
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderReadPixels)>(MediaLibrary::Sdl, "SDL_RenderReadPixels");
    return call(renderer, rect, format, pixels, pitch);
}

// A null rect turns clipping off. To restore earlier state, consult SDL_RenderIsClipEnabled as
// well as the saved rectangle.
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderSetClipRect)>(MediaLibrary::Sdl, "SDL_RenderSetClipRect");
    return call(renderer, rect);
}

// Later drawing coordinates are multiplied: at scale 2, a rectangle 10 wide covers 20 pixels.
int SDL_RenderSetScale(SDL_Renderer* renderer, float scaleX, float scaleY) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderSetScale)>(MediaLibrary::Sdl, "SDL_RenderSetScale");
    return call(renderer, scaleX, scaleY);
}

int SDL_RenderSetViewport(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_RenderSetViewport)>(MediaLibrary::Sdl, "SDL_RenderSetViewport");
    return call(renderer, rect);
}

SDL_bool SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_SetClipRect)>(MediaLibrary::Sdl, "SDL_SetClipRect");
    return call(surface, rect);
}

// SDL_FALSE means the value was not taken, for instance because an environment variable of the
// same name takes precedence.
SDL_bool SDL_SetHint(const char* name, const char* value) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_SetHint)>(MediaLibrary::Sdl, "SDL_SetHint");
    return call(name, value);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetRenderDrawBlendMode)>(MediaLibrary::Sdl, "SDL_SetRenderDrawBlendMode");
    return call(renderer, blendMode);
}

// Applies to clears, fills and lines; texture copies use SDL_SetTextureColorMod and
// SDL_SetTextureAlphaMod instead.
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetRenderDrawColor)>(MediaLibrary::Sdl, "SDL_SetRenderDrawColor");
    return call(renderer, r, g, b, a);
}

// Source alpha is scaled by alpha / 255 when blitting, so a pixel of alpha 200 with a setting of
// 128 blends at about 100.
int SDL_SetSurfaceAlphaMod(SDL_Surface* surface, Uint8 alpha) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetSurfaceAlphaMod)>(MediaLibrary::Sdl, "SDL_SetSurfaceAlphaMod");
    return call(surface, alpha);
}

int SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode blendMode) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetSurfaceBlendMode)>(MediaLibrary::Sdl, "SDL_SetSurfaceBlendMode");
    return call(surface, blendMode);
}

int SDL_SetSurfaceColorMod(SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetSurfaceColorMod)>(MediaLibrary::Sdl, "SDL_SetSurfaceColorMod");
    return call(surface, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetTextureAlphaMod)>(MediaLibrary::Sdl, "SDL_SetTextureAlphaMod");
    return call(texture, alpha);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetTextureBlendMode)>(MediaLibrary::Sdl, "SDL_SetTextureBlendMode");
    return call(texture, blendMode);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetTextureColorMod)>(MediaLibrary::Sdl, "SDL_SetTextureColorMod");
    return call(texture, r, g, b);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_SetWindowMinimumSize)>(MediaLibrary::Sdl, "SDL_SetWindowMinimumSize");
    call(window, min_w, min_h);
}

// Blocks until the user dismisses the box. It can be called before video is initialized, with a
// null window, which makes it usable for startup errors.
int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message, SDL_Window* window) {
    static const auto call =
        MediaLibrary::Find<decltype(&::SDL_ShowSimpleMessageBox)>(MediaLibrary::Sdl, "SDL_ShowSimpleMessageBox");
    return call(flags, title, message, window);
}

void SDL_UnlockSurface(SDL_Surface* surface) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_UnlockSurface)>(MediaLibrary::Sdl, "SDL_UnlockSurface");
    call(surface);
}

// Changes made through SDL_LockTexture reach the texture here, so drawing it before unlocking
// would not show them.
void SDL_UnlockTexture(SDL_Texture* texture) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_UnlockTexture)>(MediaLibrary::Sdl, "SDL_UnlockTexture");
    call(texture);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_UpdateTexture)>(MediaLibrary::Sdl, "SDL_UpdateTexture");
    return call(texture, rect, pixels, pitch);
}

// SDL_BlitSurface is a macro for this name, so callers of the macro land here. Nothing is scaled:
// dstrect supplies only a position, and its contents are overwritten with the area actually drawn
// after clipping.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    static const auto call = MediaLibrary::Find<decltype(&::SDL_UpperBlit)>(MediaLibrary::Sdl, "SDL_UpperBlit");
    return call(src, srcrect, dst, dstrect);
}

// Has to come before the final TTF_Quit, which tears down what the font depends on.
void TTF_CloseFont(TTF_Font* font) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_CloseFont)>(MediaLibrary::Ttf, "TTF_CloseFont");
    call(font);
}

int TTF_Init(void) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_Init)>(MediaLibrary::Ttf, "TTF_Init");
    return call();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_OpenFont)>(MediaLibrary::Ttf, "TTF_OpenFont");
    return call(file, ptsize);
}

void TTF_Quit(void) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_Quit)>(MediaLibrary::Ttf, "TTF_Quit");
    call();
}

// Produces a new surface with alpha for every call, to be freed by the caller; null signals
// failure.
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static const auto call =
        MediaLibrary::Find<decltype(&::TTF_RenderUTF8_Blended)>(MediaLibrary::Ttf, "TTF_RenderUTF8_Blended");
    return call(font, text, fg);
}

// wrapLength is a width in pixels, not characters; 0 breaks only at newlines in the text.
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_RenderUTF8_Blended_Wrapped)>(
        MediaLibrary::Ttf, "TTF_RenderUTF8_Blended_Wrapped");
    return call(font, text, fg, wrapLength);
}

void TTF_SetFontStyle(TTF_Font* font, int style) {
    static const auto call = MediaLibrary::Find<decltype(&::TTF_SetFontStyle)>(MediaLibrary::Ttf, "TTF_SetFontStyle");
    call(font, style);
}

// Affects just the wrapped rendering, where several lines share one surface, so set it before
// TTF_RenderUTF8_Blended_Wrapped.
void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
    static const auto call =
        MediaLibrary::Find<decltype(&::TTF_SetFontWrappedAlign)>(MediaLibrary::Ttf, "TTF_SetFontWrappedAlign");
    call(font, align);
}

}  // extern "C"
