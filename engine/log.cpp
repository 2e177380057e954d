/*
 * Routes log lines to one replaceable sink shared by the whole process. Info applies the verbose
 * filter and hands over to Write, which checks the on/off switch and calls the sink. Capture swaps
 * in its own sink and puts the previous one back when destroyed, so nested captures must end in
 * reverse order.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/printable.h"

namespace Engine::Log {
namespace {

bool g_enabled = true;
bool g_verbose = false;
bool g_defaultSink = true;

void DefaultSink(std::string_view line, ObjectId context);

Sink& CurrentSink() {
    // Built on first use, so a line logged during static initialisation still finds a sink.
    static Sink sink = DefaultSink;
    return sink;
}

// Names the context object when one is given; the scene knows how.
std::function<std::string(ObjectId)>& ContextNamer() {
    static std::function<std::string(ObjectId)> namer;
    return namer;
}

void DefaultSink(std::string_view line, ObjectId context) {
    std::string text(line);
    if (!context.IsNone() && ContextNamer()) {
        // The name is added after Write has flattened the line, so it needs its own OneLine:
        // "lost" about "Door" becomes "lost [Door]".
        text += " [" + OneLine(ContextNamer()(context)) + "]";
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

// Every line is made one line here, whatever file or key it quotes, before any sink sees it.
void Write(std::string_view line, ObjectId context) {
    if (!g_enabled) return;
    CurrentSink()(OneLine(line), context);
}

void Info(std::string_view line, ObjectId context) {
    if (g_defaultSink && !g_verbose) return;
    Write(line, context);
}

void SetVerbose(bool verbose) { g_verbose = verbose; }

void SetEnabled(bool enabled) { g_enabled = enabled; }
bool IsEnabled() { return g_enabled; }

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Tested before the move below, which leaves `sink` unspecified.
    g_defaultSink = !sink;
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void SetContextNamer(std::function<std::string(ObjectId)> namer) { ContextNamer() = std::move(namer); }

Capture::Capture() {
    // The sink holds `this`, so a Capture must stay at one address.
    m_previous = SetSink([this](std::string_view line, ObjectId) { m_lines.emplace_back(line); });
}

Capture::~Capture() { SetSink(std::move(m_previous)); }

bool Capture::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace Engine::Log
