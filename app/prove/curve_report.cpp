/*
 * Turns the level summaries into a CSV table and a hand-written SVG bar chart, and saves both.
 * CurveCsv and CurveSvg are pure text builders that share number formatting and take levels in the
 * order given; WriteCurveReport calls both and then writes the files. The chart first fixes its
 * scale from the largest bit count, then draws grid, bars and median lines in that order, so later
 * shapes lie over earlier ones.
 */
#include "app/prove/curve_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "app/prove/level_ideas.h"

namespace Zorvik::Brikolt::App {

namespace {

// One colour a world, far enough apart to tell eight bars from one another.
constexpr const char* kWorldColours[] = {"#4e79a7", "#f28e2b", "#59a14f", "#e15759",
                                         "#76b7b2", "#edc948", "#b07aa1", "#9c755f"};
// Pixels. The margins leave a plot 896 wide (960 - 48 - 16) and 328 high (400 - 24 - 48).
constexpr double kWidth = 960, kHeight = 400, kLeft = 48, kRight = 16, kTop = 24, kBottom = 48;

// Keeps trailing zeros, so a column has the same number of decimals throughout: 2.5 with two
// digits is "2.50".
std::string Fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

// Worlds past the eighth start the colours over: world 9 gives (9 - 1) % 8 = 0, the first. The
// clamp keeps the index from going negative.
const char* Colour(int world) { return kWorldColours[(std::max(1, world) - 1) % 8]; }

}  // namespace

// The fields must stay in the order of kCurveHeader. Ideas are joined with semicolons to remain
// one field, and nothing is quoted, so an idea name must not hold a comma. A level without a
// fastest spacing gets an empty field.
std::string CurveCsv(const std::vector<LevelSummary>& levels) {
    std::ostringstream csv;
    csv << kCurveHeader << '\n';
    for (const LevelSummary& l : levels) {
        std::string ideas;
        for (const std::string& idea : l.ideas) ideas += (ideas.empty() ? "" : ";") + idea;
        csv << l.level << ',' << WorldOf(l.level) << ',' << ideas << ',' << l.proof.taps << ',' << l.proof.orders.won
            << ',' << l.proof.orders.tried << ',' << Fixed(l.bits, 2) << ','
            << (l.proof.fastestSpacing ? Fixed(*l.proof.fastestSpacing, 2) : std::string()) << ',' << l.nearestLevel
            << ',' << Fixed(l.nearestDistance, 2) << '\n';
    }
    return csv.str();
}

std::string CurveSvg(const std::vector<LevelSummary>& levels) {
    // The scale ends at 10 bits or at the highest bar rounded up: a top level of 12.3 bits gives
    // 13. It can therefore never be zero, which the division in y relies on.
    double top = 10;
    for (const LevelSummary& l : levels) top = std::max(top, std::ceil(l.bits));
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The floor of 1 avoids a division by zero when there are no levels. Eighty levels get 11.2
    // pixels each.
    const double slot = plotW / std::max<std::size_t>(1, levels.size());
    // SVG's y grows downwards, so 0 bits lies at 352, the plot's bottom, and the top value at 24.
    auto y = [&](double bits) { return kTop + plotH * (1 - bits / top); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"16\">blind-guess bits per level (dashes: each world's median)</text>\n";
    for (int b = 0; b <= top; b += 2) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << Fixed(y(b), 1) << "\" y2=\""
            << Fixed(y(b), 1) << "\" stroke=\"#dddddd\"/><text x=\"" << kLeft - 6 << "\" y=\"" << Fixed(y(b) + 4, 1)
            << "\" text-anchor=\"end\">" << b << "</text>\n";
    }
    // Bars are placed by position in the list, not by level number, so a gap in the numbers leaves
    // no gap in the chart. Each bar gives up a pixel on both sides but stays at least one wide.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& l = levels[i];
        const double x = kLeft + slot * static_cast<double>(i);
        svg << "<rect x=\"" << Fixed(x + 1, 1) << "\" y=\"" << Fixed(y(l.bits), 1) << "\" width=\""
            << Fixed(std::max(1.0, slot - 2), 1) << "\" height=\"" << Fixed(kTop + plotH - y(l.bits), 1) << "\" fill=\""
            << Colour(WorldOf(l.level)) << "\"><title>Level-" << l.level << ": " << Fixed(l.bits, 2)
            << " bits</title></rect>\n";
        // A long chart labels just 1, 11, 21 and so on, the first level of each world, to keep the
        // numbers from running together.
        if (l.level % 10 == 1 || levels.size() <= 20)
            svg << "<text x=\"" << Fixed(x + slot / 2, 1) << "\" y=\"" << kHeight - kBottom + 14
                << "\" text-anchor=\"middle\">" << l.level << "</text>\n";
    }
    const std::map<int, double> medians = WorldMedians(levels);
    for (const auto& [world, median] : medians) {
        // Starting inside out lets the first matching bar set both ends. The line runs from the
        // world's leftmost bar to its rightmost, so it spans only its own bars when the levels
        // come grouped by world.
        double from = 1e9, to = -1e9;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (WorldOf(levels[i].level) != world) continue;
            from = std::min(from, kLeft + slot * static_cast<double>(i));
            to = std::max(to, kLeft + slot * static_cast<double>(i + 1));
        }
        svg << "<line x1=\"" << Fixed(from, 1) << "\" x2=\"" << Fixed(to, 1) << "\" y1=\"" << Fixed(y(median), 1)
            << "\" y2=\"" << Fixed(y(median), 1) << "\" stroke=\"#222222\" stroke-dasharray=\"4 3\"/>\n"
            << "<text x=\"" << Fixed((from + to) / 2, 1) << "\" y=\"" << kHeight - 12
            << "\" text-anchor=\"middle\" fill=\"" << Colour(world) << "\">world " << world << ": " << Fixed(median, 1)
            << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

bool WriteCurveReport(const std::filesystem::path& dir, const std::vector<LevelSummary>& levels, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (failed) {
        error = "cannot make " + dir.string() + ": " + failed.message();
        return false;
    }
    // Both texts are complete before the first file is opened. If the second write fails, the
    // first file stays.
    for (const auto& [name, text] :
         {std::pair{"curve.csv", CurveCsv(levels)}, std::pair{"curve.svg", CurveSvg(levels)}}) {
        std::ofstream out(dir / name);
        out << text;
        // A file that could not be opened leaves the stream failed, so this one check covers
        // opening, writing and flushing.
        if (!out.flush()) {
            error = "cannot write " + (dir / name).string();
            return false;
        }
    }
    return true;
}

}  // namespace Zorvik::Brikolt::App
