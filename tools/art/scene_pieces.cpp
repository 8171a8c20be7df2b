/*
 * Turns a subject's name into an SVG drawing plus a list of text labels to be set on it.
 * draw_subject looks the name up in the drawers() table, hands the function found there a Sketch,
 * and returns the Sketch's markup, its labels and the table's outdoor flag. The subject functions
 * and the small pieces they share draw through the Sketch, so the order of calls is the stacking
 * order: later shapes cover earlier ones. Colours are looked up by name in the look. Sizes, places
 * and variants are rolled on the one Dice passed along, so an added or removed roll shifts the
 * rolls after it and changes the rest of the picture.
 */
#include "scene_pieces.hpp"

#include "colour.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tools::art {
namespace {

// Writes SVG elements in the scene's colours; each subject is a short program of these.
class Sketch {
public:
    // Keeps references to the dice and the look, so both must outlive the sketch; draw_subject
    // holds one only for the length of its own call. Width and height become the viewBox and the
    // measures that the subjects place things by.
    Sketch(Dice& dice, const Vars& look, double width, double height)
        : dice(dice), w(width), h(height), look_(look) {}

    // Shared with the caller, so rolls made by a subject also advance the caller's dice.
    Dice& dice;
    // Constant, so the size written into the viewBox at the end is the one the coordinates were
    // worked out from.
    const double w, h;
    // Filled by sign() and kept out of the SVG markup; draw_subject moves the list into its
    // result.
    std::vector<Label> labels;

    // Looks the colour up with at(), so a name that the look lacks is an error and not an empty
    // fill. The reference points into the look, which saves a copy on the many calls.
    const std::string& c(const char* name) const { return look_.at(name); }
    // Parses the look's hex colour, scales it and prints it as hex again, so a shade follows the
    // palette. steps() asks for 0.9, 0.85 and 0.8 of "trim" for its first three treads.
    std::string shade(const char* name, double factor) const {
        return to_hex(scaled(from_hex(look_.at(name)), factor));
    }
    // Blends two look colours, which gives materials such as the castle's stone ("wall" and
    // "ground2" with 0.35) without a colour of their own in the look.
    std::string mixed(const char* a, const char* b, double amount) const {
        return to_hex(mix(from_hex(look_.at(a)), from_hex(look_.at(b)), amount));
    }
    // Here the look's text is read as a number, used as the opacity of lit panes and lamps.
    // std::stod throws when the text doesn't start with a number. Callers that need a visible
    // light in a look with little glow set a floor, as in std::max(0.6, s.glow()).
    double glow() const { return std::stod(look_.at("glow_o")); }

    void rect(double x, double y, double rw, double rh, const std::string& fill, double opacity = 1,
              double rx = 0) {
        // The fill goes between the quotes as it stands, with no escaping, so it has to be a plain
        // SVG colour such as "#2f5fa8".
        out_ << "<rect x=\"" << svg_number(x) << "\" y=\"" << svg_number(y) << "\" width=\""
             << svg_number(rw) << "\" height=\"" << svg_number(rh) << "\" fill=\"" << fill << '"';
        // Square corners are what SVG draws without the attribute, so it is left out for them.
        if (rx > 0)
            out_ << " rx=\"" << svg_number(rx) << '"';
        // Full opacity is the SVG default as well; leaving it out keeps the markup of the many
        // plain rectangles short.
        if (opacity < 1)
            out_ << " opacity=\"" << svg_number(opacity) << '"';
        out_ << "/>";
    }
    void circle(double x, double y, double r, const std::string& fill, double opacity = 1) {
        out_ << "<circle cx=\"" << svg_number(x) << "\" cy=\"" << svg_number(y) << "\" r=\""
             << svg_number(r) << "\" fill=\"" << fill << "\" opacity=\"" << svg_number(opacity)
             << "\"/>";
    }
    // Both radii are half measures: a table() of size 16 passes 8.8 and 1.92 and gets a top 17.6
    // wide and 3.84 high.
    void ellipse(double x, double y, double rx, double ry, const std::string& fill,
                 double opacity = 1) {
        out_ << "<ellipse cx=\"" << svg_number(x) << "\" cy=\"" << svg_number(y) << "\" rx=\""
             << svg_number(rx) << "\" ry=\"" << svg_number(ry) << "\" fill=\"" << fill
             << "\" opacity=\"" << svg_number(opacity) << "\"/>";
    }
    // The caller builds the path data. SVG fills an open outline as if its ends were joined, so a
    // missing Z would not show in the fill.
    void path(const std::string& d, const std::string& fill, double opacity = 1) {
        out_ << "<path d=\"" << d << "\" fill=\"" << fill << "\" opacity=\"" << svg_number(opacity)
             << "\"/>";
    }
    // Switches the fill off because SVG otherwise fills a path black, which would turn the open
    // curve of a bird or a water jet into a solid patch. The round caps lengthen both ends by half
    // the stroke width.
    void stroke(const std::string& d, const std::string& colour, double width, double opacity = 1) {
        out_ << "<path d=\"" << d << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
             << svg_number(width) << "\" stroke-linecap=\"round\" opacity=\"" << svg_number(opacity)
             << "\"/>";
    }
    // Goes through stroke() as a path of two points, so lines get the same round caps, at full
    // opacity.
    void line(double x1, double y1, double x2, double y2, const std::string& colour, double width) {
        stroke("M" + svg_number(x1) + ' ' + svg_number(y1) + " L" + svg_number(x2) + ' ' +
                   svg_number(y2),
               colour, width);
    }
    void polygon(std::initializer_list<std::pair<double, double>> points, const std::string& fill,
                 double opacity = 1) {
        // The empty string marks the first point: it gets M, the others get L, and the Z below
        // closes the outline. A list of three points thus gives one M, two L and a Z.
        std::string d;
        for (const auto& [x, y] : points)
            d += (d.empty() ? "M" : " L") + svg_number(x) + ' ' + svg_number(y);
        path(d + " Z", fill, opacity);
    }
    /// A sign with `text` fitted into it.
    void sign(double x, double y, double sw, double sh, const std::string& fill,
              std::string_view text, Rgba colour = {255, 255, 255, 255},
              FontFace face = FontFace::Bold) {
        // Without a name there is no board either, so a subject drawn with an empty name shows no
        // blank sign.
        if (text.empty())
            return;
        // Only the board becomes part of the markup here; the text goes into labels for the caller
        // to set. Shapes drawn after this call can cover the board.
        rect(x, y, sw, sh, fill, 1, 1.5);
        Label label;
        label.text = std::string(text);
        label.face = face;
        // The board's height sets the starting size, with 15 as the ceiling: a board 14 high gives
        // 10.08, one 18 high gives 12.96, and from about 20.8 on the ceiling holds.
        label.size = std::min(sh * 0.72, 15.0);
        // The lowest boards drawn here are 10 high and start at 7.2, so this lower limit stays
        // below the starting size.
        label.min_size = 5;
        label.colour = colour;
        // Keeps the text 3 away from the sides and 1 from the top and bottom, so a board of 120 by
        // 14 leaves 114 by 12. A board has to be wider than 6 for anything to remain.
        label.box = Box{x + 3, y + 1, sw - 6, sh - 2};
        labels.push_back(label);
    }
    // Wraps what has been written so far and leaves out_ as it is. The viewBox frames only 0 to w
    // and 0 to h, which lets subjects start shapes at -10 or run them past the bottom without a
    // visible end.
    std::string svg() const {
        std::ostringstream doc;
        doc << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h << "\">"
            << out_.str() << "</svg>";
        return doc.str();
    }

private:
    const Vars& look_;
    std::ostringstream out_;
};

// ---- Small pieces shared by the subjects ----

void ground(Sketch& s, double top, const char* colour = "ground") {
    // Reaches 10 past both sides and the bottom, so no strip of sky is left along the edges. With
    // h 200 and top 140 the rectangle is 70 high and ends at 210.
    s.rect(-10, top, s.w + 20, s.h - top + 10, s.c(colour));
}

// Fills a band and lays 5 to 10 short level highlights on it. They are rolled between top + 3 and
// bottom - 2, so the band has to be more than 5 high for that range to run the right way. A
// highlight may run out of the picture on the right.
void water(Sketch& s, double top, double bottom) {
    s.rect(-10, top, s.w + 20, bottom - top, s.c("water"));
    for (int i = 0, n = s.dice.whole(5, 10); i < n; ++i) {
        const double y = s.dice.between(top + 3, bottom - 2), x = s.dice.between(0, s.w);
        s.line(x, y, x + s.dice.between(10, 30), y, s.c("water_hi"), 1.2);
    }
}

// Draws one of three kinds, with x at the middle of the trunk and base at its foot. All measures
// scale with size, but the kinds differ in height: at size 60 the round crown tops out 70.2 above
// base and the pointed one 90.
void tree(Sketch& s, double x, double base, double size) {
    const int kind = s.dice.whole(0, 2);
    // The trunk comes before the crown, which then covers its upper end. In the third kind this is
    // only the thicker lower half; the curved stroke at the end goes on to the top.
    s.rect(x - size * 0.07, base - size * 0.5, size * 0.14, size * 0.5, s.c("wood"));
    if (kind == 0) {
        s.circle(x, base - size * 0.75, size * 0.42, s.c("leaf"));
        s.circle(x + size * 0.2, base - size * 0.62, size * 0.25, s.c("leaf2"), 0.6);
    } else if (kind == 1) {
        s.polygon({{x - size * 0.18, base - size * 0.3},
                   {x, base - size * 1.5},
                   {x + size * 0.18, base - size * 0.3}},
                  s.c("leaf2"));
    } else {
        // Five leaf strokes fan out from the top of the trunk. The angle runs from -2.6 to -0.4 in
        // steps of 0.55, so its cosine goes from about -0.86 to 0.92 and the strokes spread from
        // left to right.
        for (int i = 0; i < 5; ++i) {
            const double a = -2.6 + i * 0.55;
            // For these angles sin(a + 3.14) is positive, and 0.15 of the size is added to it, so
            // each stroke ends below the point it starts from. The middle one drops furthest,
            // about 0.4 of the size, the outer ones between 0.25 and 0.3.
            s.stroke("M" + svg_number(x) + ' ' + svg_number(base - size) + " q" +
                         svg_number(std::cos(a) * size * 0.3) + ' ' + svg_number(-size * 0.15) +
                         ' ' + svg_number(std::cos(a) * size * 0.55) + ' ' +
                         svg_number(std::sin(a + 3.14) * size * 0.25 + size * 0.15),
                     s.c("leaf"), size * 0.1);
        }
        // Runs the full height from base to base - size with a slight bend to the right, and is
        // drawn last so that it closes over the roots of the leaves.
        s.stroke("M" + svg_number(x) + ' ' + svg_number(base) + " Q" + svg_number(x + size * 0.1) +
                     ' ' + svg_number(base - size * 0.5) + ' ' + svg_number(x) + ' ' +
                     svg_number(base - size),
                 s.c("wood"), size * 0.08);
    }
}

// All parts are fractions of height measured up from the feet at base: legs to 0.32, body from
// 0.30 to 0.72, head from 0.72 to 0.96. The overlap of 0.02 between body and legs keeps a gap from
// showing between them.
void person(Sketch& s, double x, double base, double height) {
    const std::string colour = s.dice.chance(0.5) ? s.c("shirt") : s.c("cloth");
    s.rect(x - height * 0.12, base - height * 0.72, height * 0.24, height * 0.42, colour, 1,
           height * 0.06);
    s.rect(x - height * 0.1, base - height * 0.32, height * 0.08, height * 0.32, s.c("dark"));
    s.rect(x + height * 0.02, base - height * 0.32, height * 0.08, height * 0.32, s.c("dark"));
    // The hair drawn next is a little smaller and sits higher, from 0.80 to 1.0 of the height, so
    // the part of the head below it stays free as the face.
    s.circle(x, base - height * 0.84, height * 0.12, s.c("skin"));
    s.circle(x, base - height * 0.9, height * 0.1, s.c("hair"), 0.9);
}

// Scatters up to `most` figures; none at all is a normal result. Their feet are shifted by -2 to 3
// and their height by a factor of 0.85 to 1.1, so that they don't stand in a line: for height 30
// they are 25.5 to 33 tall. Subjects call it late, so that the figures stand in front.
void people(Sketch& s, double from, double to, double base, double height, int most) {
    for (int i = 0, n = s.dice.whole(0, most); i < n; ++i)
        person(s, s.dice.between(from, to), base + s.dice.between(-2, 3),
               height * s.dice.between(0.85, 1.1));
}

void lamp(Sketch& s, double x, double base, double height) {
    s.rect(x - 1, base - height, 2, height, s.c("dark"));
    // The floor of 0.4 keeps the lamp's head visible in a look whose glow is close to nothing.
    s.circle(x, base - height, 3.2, s.c("glow"), std::max(0.4, s.glow()));
}

void windows(Sketch& s, double x, double y, double ww, double wh, int columns, int rows,
             double fill = 0.55, bool arched = false) {
    const double cw = ww / columns, ch = wh / rows;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            const double wx = x + col * cw + cw * 0.22, wy = y + r * ch + ch * 0.18;
            // The default fill of 0.55 makes the pane 0.66 of the cell high; with the 0.18 above
            // it, it ends at 0.84. From a fill of about 0.68 on, panes reach into the row below.
            const double pw = cw * 0.56, ph = ch * fill * 1.2;
            // The dark pane is drawn in any case. It stays as a frame 0.8 wide around a lit pane,
            // and as the whole window when the roll below leaves it unlit.
            s.rect(wx, wy, pw, ph, s.c("dark"));
            // The circle is centred on the pane's top edge, so its upper half forms the arch. The
            // glass is a plain rectangle under it, so the arch itself stays dark.
            if (arched)
                s.circle(wx + pw / 2, wy, pw / 2, s.c("dark"));
            if (s.dice.chance(0.55))
                s.rect(wx + 0.8, wy + 0.8, pw - 1.6, ph - 1.6, s.c("glass"), s.glow());
        }
}

// The stripe width follows from the rolled count, so the stripes fill the width exactly: 90 with 6
// stripes gives 15 each. The lower edge is shifted 3 to the right for the slant, so the awning
// ends at x + aw + 3. The first stripe is "cloth", the next "light", and so on.
void awning(Sketch& s, double x, double y, double aw, double depth) {
    const int stripes = s.dice.whole(4, 9);
    const double sw = aw / stripes;
    for (int i = 0; i < stripes; ++i)
        s.polygon({{x + i * sw, y},
                   {x + (i + 1) * sw, y},
                   {x + (i + 1) * sw + 3, y + depth},
                   {x + i * sw + 3, y + depth}},
                  i % 2 ? s.c("light") : s.c("cloth"));
}

// Takes the foot of the pole and half the canopy's width. The pole ends 1.5 r above base, between
// the canopy's rim at 1.35 r and its top at 1.825 r, so the canopy drawn afterwards hides the
// pole's end. For r 20 the rim is 27 and the top 36.5 above base.
void umbrella(Sketch& s, double x, double base, double r, const std::string& colour) {
    s.rect(x - 0.8, base - r * 1.5, 1.6, r * 1.5, s.c("dark"));
    s.path("M" + svg_number(x - r) + ' ' + svg_number(base - r * 1.35) + " Q" + svg_number(x) +
               ' ' + svg_number(base - r * 2.3) + ' ' + svg_number(x + r) + ' ' +
               svg_number(base - r * 1.35) + " Z",
           colour);
}

// Stands on base with its top at 0.75 of size and a wooden upright on each side. The right one
// starts at 0.78 and not 0.9 because rect() takes a left edge: 0.78 + 0.12 mirrors the -0.9 on the
// left.
void table(Sketch& s, double x, double base, double size) {
    s.ellipse(x, base - size * 0.75, size * 0.55, size * 0.12, s.c("trim"));
    s.rect(x - 0.9, base - size * 0.75, 1.8, size * 0.75, s.c("dark"));
    s.rect(x - size * 0.9, base - size * 0.5, size * 0.12, size * 0.5, s.c("wood"));
    s.rect(x + size * 0.78, base - size * 0.5, size * 0.12, size * 0.5, s.c("wood"));
}

// Here y is the upper edge of the hull, not its bottom. The hull narrows from 2 sizes wide at y to
// 1.4 sizes at 0.35 of size below it, so a boat of size 20 reaches 7 below y.
void boat(Sketch& s, double x, double y, double size) {
    s.path("M" + svg_number(x - size) + ' ' + svg_number(y) + " L" + svg_number(x + size) + ' ' +
               svg_number(y) + " L" + svg_number(x + size * 0.7) + ' ' +
               svg_number(y + size * 0.35) + " L" + svg_number(x - size * 0.7) + ' ' +
               svg_number(y + size * 0.35) + " Z",
           s.dice.chance(0.5) ? s.c("accent2") : s.c("cloth"));
    // About four boats in ten stay without a mast. The sail starts 1 to the right of x, clear of
    // the mast, which is 0.7 wide on either side of it.
    if (s.dice.chance(0.6)) {
        s.rect(x - 0.7, y - size * 1.2, 1.4, size * 1.2, s.c("dark"));
        s.polygon(
            {{x + 1, y - size * 1.15}, {x + 1, y - size * 0.1}, {x + size * 0.8, y - size * 0.1}},
            s.c("light"));
    }
}

void birds(Sketch& s, int most) {
    for (int i = 0, n = s.dice.whole(0, most); i < n; ++i) {
        // Holds the birds to the upper 35 % of the picture, from 12 to 70 for h 200. The margin of
        // 10 at the sides leaves room for the span of 8 that the two curves of 4 make.
        const double x = s.dice.between(10, s.w - 10), y = s.dice.between(12, s.h * 0.35);
        s.stroke("M" + svg_number(x - 4) + ' ' + svg_number(y) + " q2 -3 4 0 q2 -3 4 0",
                 s.c("dark"), 1);
    }
}

// Takes the upper end of the pole, which hangs down 1.6 sizes from there, so the caller has to
// place `top` above the roof it stands on.
void flag(Sketch& s, double x, double top, double size) {
    s.rect(x - 0.6, top, 1.2, size * 1.6, s.c("dark"));
    // The cloth is one closed path of relative steps from the pole's right edge: out along the
    // top, down 0.6 of size, back along the bottom. Only its first point depends on x and top.
    s.path("M" + svg_number(x + 0.6) + ' ' + svg_number(top) + " q" + svg_number(size * 0.5) +
               " -2 " + svg_number(size) + " 1 v" + svg_number(size * 0.6) + " q" +
               svg_number(-size * 0.5) + " -3 " + svg_number(-size) + " -1 Z",
           s.c("accent"));
}

// A house front with a tiled roof, windows and a door.
void house(Sketch& s, double x, double base, double hw, double hh, const std::string& wall) {
    // Takes the left edge and the foot of the wall. The roof comes on top of hh, with 2 of
    // overhang at each side and a rise of 0.28 of the width, so a house 30 wide is 8.4 higher than
    // hh.
    s.rect(x, base - hh, hw, hh, wall);
    s.polygon({{x - 2, base - hh}, {x + hw / 2, base - hh - hw * 0.28}, {x + hw + 2, base - hh}},
              s.c("roof"));
    // Counts one floor per 22 of height: 60 gives 2 floors and 90 gives 4. The window grid has one
    // row fewer because the door stands on the ground floor, but at least one, as windows()
    // divides by the count.
    const int floors = std::max(1, static_cast<int>(hh / 22));
    windows(s, x + 2, base - hh + 4, hw - 4, hh - 22, std::max(1, static_cast<int>(hw / 14)),
            std::max(1, floors - 1));
    s.rect(x + hw / 2 - 4, base - 16, 8, 16, s.c("dark"));
}

// Places houses side by side until x reaches `to`. The last one may stick out beyond it by up to
// nearly 40, so subjects with a building next to the row draw that building afterwards. When
// `from` is not below `to`, nothing is drawn.
void houses_row(Sketch& s, double from, double to, double base, double low, double high) {
    for (double x = from; x < to;) {
        const double hw = s.dice.between(22, 40);
        const char* walls[] = {"wall", "wall2", "wall3"};
        house(s, x, base, hw, s.dice.between(low, high), s.c(walls[s.dice.index(3)]));
        x += hw + s.dice.between(0, 3);
    }
}

// Stacks treads 3 high so that the lowest one ends on base. Each tread down is 3 wider on both
// sides: with count 2 the upper one lies 6 above base and is sw wide, the lower one 3 above base
// and sw + 6 wide.
void steps(Sketch& s, double x, double base, double sw, int count) {
    for (int i = 0; i < count; ++i)
        s.rect(x - i * 3, base - (count - i) * 3, sw + i * 6, 3, s.shade("trim", 0.9 - i * 0.05));
}

// ---- The subjects ----

struct Frame {
    double centre;   // where the subject stands across
    double scale;    // how large it is drawn
    double ground_y; // the horizon of the ground
};

// Each call rolls a new frame; the braces are evaluated from left to right, so the rolls go to
// centre, scale and ground_y in that order. In a picture of 300 by 200 the centre lies between 90
// and 210 and the ground between 128 and 180.
Frame frame_of(Sketch& s) {
    return {s.w * s.dice.between(0.3, 0.7), s.dice.between(0.75, 1.08),
            s.h * s.dice.between(0.64, 0.9)};
}

void castle(Sketch& s) {
    const Frame f = frame_of(s);
    // The level from which walls, towers, keep and gate are measured upwards; with ground_y 160
    // and scale 1 it is 142. The hill's curve climbs only half the way to its control point, so
    // for h 200 its top is at 156 and not at 112.
    const double hill = f.ground_y - 18 * f.scale;
    s.path("M-10 " + svg_number(s.h) + " Q" + svg_number(f.centre) + ' ' + svg_number(hill - 30) +
               ' ' + svg_number(s.w + 10) + ' ' + svg_number(s.h) + " Z",
           s.c("leaf2"));
    // At least 2, because the spacing of the towers divides by towers - 1.
    const int towers = s.dice.whole(2, 4);
    const double span = s.dice.between(150, 210) * f.scale;
    const double left = f.centre - span / 2;
    const double wall_h = s.dice.between(34, 50) * f.scale;
    const std::string stone = s.mixed("wall", "ground2", 0.35);
    // The extra 30 carries the stone from `hill` down past the top of the curve drawn before it,
    // at 156 in the example above.
    s.rect(left, hill - wall_h, span, wall_h + 30, stone);
    // Battlements 5 wide every 9 leave gaps of 4. Stopping 4 short of the end lets the last one
    // stick out by less than 1.
    for (double x = left; x < left + span - 4; x += 9)
        s.rect(x, hill - wall_h - 5, 5, 5, stone);
    for (int i = 0; i < towers; ++i) {
        // Spreads the towers from one end of the wall to the other: three of them get the offsets
        // 0, span / 2 and span. The 13 taken off, scaled, is about half a tower's width, which
        // puts each one roughly over its point.
        const double tx = left + span * i / (towers - 1) - 13 * f.scale;
        // Adds at least 18 times the scale to the wall's height, so a tower stands above the wall
        // whatever was rolled.
        const double th = wall_h + s.dice.between(18, 46) * f.scale;
        const double tw = s.dice.between(22, 32) * f.scale;
        s.rect(tx, hill - th, tw, th + 30, s.shade("wall", 0.92));
        for (double x = tx - 2; x < tx + tw; x += 7)
            s.rect(x, hill - th - 6, 4.5, 6, s.shade("wall", 0.92));
        s.rect(tx + tw / 2 - 2, hill - th + 12, 4, 9, s.c("dark"));
        if (s.dice.chance(0.5))
            flag(s, tx + tw / 2, hill - th - 22, 8);
    }
    const double keep_w = s.dice.between(30, 44) * f.scale;
    const double keep_h = wall_h + s.dice.between(40, 60) * f.scale;
    // The keep may stand up to 30 off the centre, while the gate drawn later stays on it.
    const double kx = f.centre - keep_w / 2 + s.dice.between(-30, 30);
    // Only the part above the wall is drawn, down to 1 below the wall's top, so the keep seems to
    // rise from behind the wall and leaves the front of it untouched.
    s.rect(kx, hill - keep_h, keep_w, keep_h - wall_h + 1, s.shade("wall", 1.04));
    for (double x = kx - 2; x < kx + keep_w; x += 8)
        s.rect(x, hill - keep_h - 6, 5, 6, s.shade("wall", 1.04));
    windows(s, kx + 4, hill - keep_h + 8, keep_w - 8, keep_h - wall_h - 12, 2, 2, 0.5, true);
    // A gate 20 wide: 16 straight up, a half circle of radius 10, and 16 down again, so it is 26
    // high at its middle.
    s.path("M" + svg_number(f.centre - 10) + ' ' + svg_number(hill) +
               " v-16 a10 10 0 0 1 20 0 v16 Z",
           s.c("dark"));
    for (int i = 0, n = s.dice.whole(1, 4); i < n; ++i)
        tree(s, s.dice.between(0, s.w), s.h - s.dice.between(0, 12), s.dice.between(20, 34));
    birds(s, 4);
}

void cathedral(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    const double fw = s.dice.between(110, 150) * f.scale;
    const double fh = s.dice.between(80, 100) * f.scale;
    const double x = f.centre - fw / 2, top = f.ground_y - fh;
    const std::string stone = s.mixed("wall", "light", 0.3);
    s.rect(x, top, fw, fh, stone);
    const double tw = fw * s.dice.between(0.24, 0.3);
    const double extra = s.dice.between(28, 50) * f.scale;
    // The two left edges are mirror images, each tower standing 6 outside the front. With x 100,
    // fw 120 and tw 30 they are 94 and 196, and the right tower ends at 226, which is 6 past the
    // front's edge at 220.
    for (const double tx : {x - 6, x + fw - tw + 6}) {
        s.rect(tx, top - extra, tw, fh + extra, s.shade("wall", 0.95));
        windows(s, tx + 3, top - extra + 8, tw - 6, extra, 1, 2, 0.6, true);
        // Rolled for each tower on its own, so one may carry a pointed roof and the other
        // battlements.
        if (s.dice.chance(0.5))
            s.polygon({{tx - 2, top - extra},
                       {tx + tw / 2, top - extra - tw * 0.9},
                       {tx + tw + 2, top - extra}},
                      s.c("roof"));
        else
            for (double bx = tx; bx < tx + tw - 3; bx += 6)
                s.rect(bx, top - extra - 5, 4, 5, s.shade("wall", 0.95));
    }
    // The gable's ends, x + tw - 6 and x + fw - tw + 6, are exactly the inner edges of the two
    // towers. A change to the overhang of 6 has to be made in both places.
    s.polygon({{x + tw - 6, top}, {f.centre, top - fh * 0.3}, {x + fw - tw + 6, top}}, stone);
    s.circle(f.centre, top + fh * 0.28, fw * 0.11, s.c("dark"));
    // The glass is smaller than the dark disc under it, 0.085 against 0.11 of the front's width,
    // which leaves a dark rim.
    s.circle(f.centre, top + fh * 0.28, fw * 0.085, s.c("glass"), std::max(0.5, s.glow()));
    // Eight spokes a quarter of pi apart, ending at the edge of the glass and not of the rim, so
    // their length has to follow the 0.085 above.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159 / 4;
        s.line(f.centre, top + fh * 0.28, f.centre + std::cos(a) * fw * 0.085,
               top + fh * 0.28 + std::sin(a) * fw * 0.085, s.c("dark"), 1);
    }
    const double door = fw * 0.16;
    // The arc's radius is half the door's width, so it forms a half circle over straight sides of
    // 0.3 of the front's height.
    s.path("M" + svg_number(f.centre - door / 2) + ' ' + svg_number(f.ground_y) + " v" +
               svg_number(-fh * 0.3) + " a" + svg_number(door / 2) + ' ' + svg_number(door / 2) +
               " 0 0 1 " + svg_number(door) + " 0 v" + svg_number(fh * 0.3) + " Z",
           s.c("dark"));
    // Two treads of 3 ending at ground_y + 6 put the top of the flight exactly on the ground line.
    steps(s, x + 10, f.ground_y + 6, fw - 20, 2);
    people(s, 10, s.w - 10, s.h - 4, 20, 4);
    birds(s, 5);
}

void arch(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    // The two rows leave 120 free around the centre. The left row may run into that space, so the
    // arch has to be drawn after both.
    houses_row(s, -10, f.centre - 60, f.ground_y, 50, 90);
    houses_row(s, f.centre + 60, s.w + 10, f.ground_y, 50, 90);
    const double aw = s.dice.between(90, 120) * f.scale, ah = s.dice.between(100, 125) * f.scale;
    const double x = f.centre - aw / 2, top = f.ground_y - ah;
    const std::string stone = s.mixed("wall", "light", 0.4);
    s.rect(x, top, aw, ah, stone);
    s.rect(x - 4, top + ah * 0.22, aw + 8, 5, s.c("trim"));
    const double open = aw * 0.42;
    // The opening is painted in the colour of the lower sky, not cut out of the stone, so it also
    // hides what lies behind it. It takes the middle 0.42 of the arch's width.
    s.path("M" + svg_number(f.centre - open / 2) + ' ' + svg_number(f.ground_y) + " v" +
               svg_number(-ah * 0.45) + " a" + svg_number(open / 2) + ' ' + svg_number(open / 2) +
               " 0 0 1 " + svg_number(open) + " 0 v" + svg_number(ah * 0.45) + " Z",
           s.c("sky_low"));
    // Goes through four evenly spaced places and skips the middle two, which fall on the opening:
    // with aw 100 they lie about 35 and 65 in, and the opening runs from 29 to 71. The columns at
    // 6 and 94 remain.
    for (int i = 0; i < 4; ++i) {
        const double cx = x + 6 + i * (aw - 12) / 3 - (i > 1 ? -0 : 0);
        if (i == 1 || i == 2)
            continue;
        s.rect(cx - 3, top + ah * 0.3, 6, ah * 0.7, s.shade("trim", 0.9));
    }
    s.rect(f.centre - aw * 0.2, top - 16, aw * 0.4, 16, stone);
    s.circle(f.centre, top - 24, 8, s.c("dark"), 0.8);
    s.rect(f.centre - 5, top - 18, 10, 4, s.c("dark"), 0.8);
    // The paving widens from the opening's width less 8 to 80 at the bottom edge. It starts on the
    // ground line, so the way seems to lead through the arch.
    s.polygon({{f.centre - 40, s.h + 5},
               {f.centre - open / 2 + 4, f.ground_y},
               {f.centre + open / 2 - 4, f.ground_y},
               {f.centre + 40, s.h + 5}},
              s.c("ground2"));
    people(s, f.centre - 50, f.centre + 50, s.h - 8, 24, 5);
}

void bridge(Sketch& s, bool modern) {
    // Both kinds of bridge, their lamps and the people on them are measured from this one level.
    const double deck = s.h * s.dice.between(0.5, 0.62);
    water(s, deck + 8, s.h + 5);
    s.path("M-10 " + svg_number(deck + 10) + " Q30 " + svg_number(deck - 10) + " 60 " +
               svg_number(deck + 10) + " Z",
           s.c("leaf2"));
    if (modern) {
        const int pylons = s.dice.whole(1, 2);
        s.rect(-10, deck, s.w + 20, 7, s.c("trim"));
        for (int p = 0; p < pylons; ++p) {
            // A single pylon is rolled near the middle; two stand at 0.3 and 0.7 of the width,
            // which is 90 and 210 of 300.
            const double px = s.w * (pylons == 1 ? s.dice.between(0.4, 0.6) : 0.3 + 0.4 * p);
            const double ph = s.dice.between(70, 100);
            s.polygon({{px - 6, deck + 40},
                       {px - 3, deck - ph},
                       {px + 3, deck - ph},
                       {px + 6, deck + 40}},
                      s.c("light"));
            // Seven cables to each side leave the pylon at one point, 6 below its top, and meet
            // the deck 15 apart, so the outermost lands 105 from the pylon.
            for (int i = 1; i <= 7; ++i) {
                s.line(px, deck - ph + 6, px - i * 15, deck, s.c("light"), 0.9);
                s.line(px, deck - ph + 6, px + i * 15, deck, s.c("light"), 0.9);
            }
        }
    } else {
        const int arches = s.dice.whole(3, 6);
        // The arches share the width plus 20 at either side, so no pier has to end at the
        // picture's edge: with w 300, four arches are 85 wide each.
        const double span = (s.w + 40) / arches;
        const std::string stone = s.mixed("wall", "ground2", 0.4);
        s.rect(-20, deck - 6, s.w + 40, 12, stone);
        for (int i = 0; i < arches; ++i) {
            const double x0 = -20 + i * span;
            // One outline per arch: a strip under the deck with a leg 8 wide at each end. The arc
            // spans the space between the legs, span - 16, which is twice its horizontal radius,
            // so it is half an ellipse. Legs of neighbours touch and make a pier 16 wide, and the
            // water drawn earlier shows through the opening.
            s.path("M" + svg_number(x0) + ' ' + svg_number(deck + 6) + " H" +
                       svg_number(x0 + span) + " V" + svg_number(s.h + 5) + " H" +
                       svg_number(x0 + span - 8) + " V" + svg_number(deck + 30) + " A" +
                       svg_number(span / 2 - 8) + ' ' + svg_number(span / 2 - 14) + " 0 0 0 " +
                       svg_number(x0 + 8) + ' ' + svg_number(deck + 30) + " V" +
                       svg_number(s.h + 5) + " H" + svg_number(x0) + " Z",
                   stone);
        }
        for (double x = -20; x < s.w + 20; x += 8)
            s.rect(x, deck - 11, 2, 5, stone);
        for (int i = 0, n = s.dice.whole(1, 3); i < n; ++i)
            lamp(s, s.dice.between(20, s.w - 20), deck - 6, 16);
    }
    people(s, 10, s.w - 10, deck - 5, 12, 4);
    for (int i = 0, n = s.dice.whole(0, 2); i < n; ++i)
        boat(s, s.dice.between(20, s.w - 20), s.h - s.dice.between(14, 30), s.dice.between(9, 15));
    birds(s, 4);
}

void lighthouse(Sketch& s) {
    const double sea = s.h * s.dice.between(0.58, 0.7);
    water(s, sea, s.h + 5);
    const double x = s.w * s.dice.between(0.3, 0.7);
    s.path("M" + svg_number(x - 60) + ' ' + svg_number(s.h + 5) + " Q" + svg_number(x - 30) + ' ' +
               svg_number(sea - 14) + ' ' + svg_number(x + 10) + ' ' + svg_number(sea - 6) + " T" +
               svg_number(x + 70) + ' ' + svg_number(s.h + 5) + " Z",
           s.c("ground2"));
    const double th = s.dice.between(85, 115), base = sea - 6;
    const int bands = s.dice.whole(3, 5);
    // Stacks the tower from bands whose half-width falls evenly from 14 at the foot to 9 at the
    // top, each starting as wide as the one below ends. Four bands have the edges 14, 12.75, 11.5,
    // 10.25 and 9.
    for (int i = 0; i < bands; ++i) {
        const double y0 = base - th * i / bands, y1 = base - th * (i + 1) / bands;
        const double w0 = 14 - 5.0 * i / bands, w1 = 14 - 5.0 * (i + 1) / bands;
        s.polygon({{x - w0, y0}, {x - w1, y1}, {x + w1, y1}, {x + w0, y0}},
                  i % 2 ? s.c("accent") : s.c("light"));
    }
    // The width of 18 is twice the half-width 9 with which the top band ends, so the lamp room
    // sits flush on it.
    s.rect(x - 9, base - th - 12, 18, 12, s.c("glass"), std::max(0.6, s.glow()));
    s.polygon({{x - 11, base - th - 12}, {x, base - th - 22}, {x + 11, base - th - 12}},
              s.c("dark"));
    // Only a look with strong glow gets the beam, which widens from a point to 50 at 20 beyond the
    // edge. The side is rolled only in that case, so the boats and birds that follow depend on the
    // glow too.
    if (s.glow() > 0.5) {
        const bool right = s.dice.chance(0.5);
        s.polygon({{x, base - th - 6},
                   {right ? s.w + 20 : -20, base - th - 30},
                   {right ? s.w + 20 : -20, base - th + 20}},
                  s.c("glow"), 0.25);
    }
    for (int i = 0, n = s.dice.whole(0, 3); i < n; ++i)
        boat(s, s.dice.between(20, s.w - 20), s.h - s.dice.between(10, 30), s.dice.between(8, 14));
    birds(s, 5);
}

void tower(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    houses_row(s, -10, s.w + 10, f.ground_y, 30, 60);
    // The tower's size is rolled directly; of the frame only the centre and the ground line are
    // used here, not the scale.
    const double tw = s.dice.between(26, 36), th = s.dice.between(110, 140);
    const double x = f.centre - tw / 2;
    s.rect(x, f.ground_y - th, tw, th, s.mixed("wall", "light", 0.3));
    windows(s, x + 3, f.ground_y - th + 20, tw - 6, th - 40, 1, 4, 0.5, true);
    // The roof is 1.2 times as high as the tower is wide. More often than not it gets a fixed
    // blue, which doesn't change with the look.
    s.polygon({{x - 4, f.ground_y - th},
               {f.centre, f.ground_y - th - tw * 1.2},
               {x + tw + 4, f.ground_y - th}},
              s.dice.chance(0.6) ? "#3f6fb5" : s.c("roof"));
    // Comes after the roof to cover the seam, as wide as the eaves: 4 beyond the wall at both
    // sides.
    s.rect(x - 4, f.ground_y - th, tw + 8, 4, s.c("trim"));
    birds(s, 4);
}

void viewpoint(Sketch& s) {
    // The near edge. With h 200 it lies between 140 and 186, and `far` below between 68 and 120,
    // so the distance always stays at least 20 above the railing.
    const double rail = s.h * s.dice.between(0.7, 0.93);
    const double far = s.h * s.dice.between(0.34, 0.6);
    // What the view looks out on: the river and its far bank, the sea, or hills of roofs.
    const int view = s.dice.whole(0, 2);
    if (view == 0) {
        water(s, far, far + s.dice.between(10, 26));
        houses_row(s, -10, s.w + 10, far + 2, 8, 22);
    } else if (view == 1) {
        // The sea fills everything from 20 above `far` down to the railing. The boats are rolled
        // between far - 10 and rail - 30; with h 200 the closest case, far 120 and rail 140, makes
        // both ends 110, so the range never turns round.
        water(s, far - 20, rail);
        for (int i = 0, n = s.dice.whole(1, 4); i < n; ++i)
            boat(s, s.dice.between(10, s.w - 10), s.dice.between(far - 10, rail - 30),
                 s.dice.between(6, 12));
    } else {
        // Each band stands 18 lower than the one before, is taller and is drawn over it, so the
        // houses grow towards the viewer: 10 to 24 high, then 14 to 30, then 18 to 36.
        for (int band = 0; band < 3; ++band)
            houses_row(s, -10, s.w + 10, far + band * 18, 10 + band * 4, 24 + band * 6);
    }
    // The sea view already reaches the railing and gets neither this slope nor the near houses.
    // The slope ends 24 below the railing, and the ground drawn afterwards covers the surplus
    // along with the feet of the houses.
    if (view != 1)
        s.rect(-10, far + 24, s.w + 20, rail - far, s.c("leaf2"));
    if (view != 1)
        for (int i = 0, n = s.dice.whole(2, 8); i < n; ++i)
            house(s, s.dice.between(-10, s.w), rail - s.dice.between(0, 24), s.dice.between(14, 26),
                  s.dice.between(14, 30), s.c(i % 2 ? "wall2" : "wall3"));
    ground(s, rail, "ground2");
    if (s.dice.chance(0.7)) {
        s.rect(-10, rail - 16, s.w + 20, 2.5, s.c("dark"));
        // The distance to the next post is rolled anew at each step; as it is at least 8, the loop
        // comes to an end.
        for (double x = s.dice.between(0, 12); x < s.w; x += s.dice.between(8, 22))
            s.rect(x, rail - 16, 1.8, 16, s.c("dark"));
    } else {
        s.rect(-10, rail - 12, s.w + 20, 12, s.c("trim"));
    }
    if (s.dice.chance(0.6)) {
        const double x = s.dice.between(30, s.w - 30);
        s.rect(x - 1, rail - 26, 2, 26, s.c("dark"));
        s.rect(x - 8, rail - 32, 16, 6, s.c("dark"), 1, 2);
    }
    // Keeps a tall tree to the left or right margin, so that it doesn't stand in the view. The
    // right range of 260 to 310 is in absolute units and fits a picture 300 wide.
    if (s.dice.chance(0.6))
        tree(s, s.dice.chance(0.5) ? s.dice.between(-10, 40) : s.dice.between(260, 310), s.h,
             s.dice.between(60, 110));
    people(s, 10, s.w - 10, s.h - 2, 34, 3);
    birds(s, 6);
}

void bandstand(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y, "leaf2");
    const double bw = s.dice.between(80, 110);
    const double x = f.centre - bw / 2, top = f.ground_y - 70;
    s.rect(x, f.ground_y - 14, bw, 14, s.c("wall"));
    // With <= the n gaps get n + 1 posts. The first stands 2 inside the left edge and the last
    // ends 2 inside the right one. They are 56 high, from the roof at 70 above the ground to the
    // platform at 14.
    for (int i = 0, n = s.dice.whole(5, 8); i <= n; ++i)
        s.rect(x + 2 + i * (bw - 6) / n, top, 2, 56, s.c("dark"));
    s.polygon({{x - 8, top}, {f.centre, top - 30}, {x + bw + 8, top}}, s.c("accent2"));
    for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i)
        tree(s, s.dice.between(0, s.w), f.ground_y + s.dice.between(0, 20), s.dice.between(30, 50));
    people(s, 10, s.w - 10, s.h - 4, 26, 3);
}

void fountain(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y, "ground2");
    if (s.dice.chance(0.6))
        houses_row(s, -10, s.w + 10, f.ground_y, 40, 80);
    const int tiers = s.dice.whole(1, 3);
    const double bw = s.dice.between(80, 120) * f.scale;
    s.ellipse(f.centre, f.ground_y + 10, bw / 2, 10, s.c("trim"));
    s.ellipse(f.centre, f.ground_y + 8, bw / 2 - 5, 6, s.c("water"));
    // Climbs by 24 with each tier and is left at the topmost basin, where the upright jet after
    // the loop starts.
    double y = f.ground_y + 6;
    for (int t = 0; t < tiers; ++t) {
        // Each basin is narrower than the one below: 0.45, 0.33 and 0.21 of the lowest basin's
        // width, so 45, 33 and 21 for 100.
        const double tw = bw * (0.45 - t * 0.12);
        s.rect(f.centre - 3, y - 24, 6, 24, s.c("trim"));
        y -= 24;
        s.ellipse(f.centre, y, tw / 2, 5, s.c("trim"));
        // Only the horizontal steps are multiplied by side, which mirrors the jet. Its end lies 24
        // lower, the height of one tier, so the water lands on the level below.
        for (const int side : {-1, 1})
            s.stroke("M" + svg_number(f.centre + side * tw * 0.3) + ' ' + svg_number(y) + " q" +
                         svg_number(side * tw * 0.3) + " -6 " + svg_number(side * tw * 0.45) + ' ' +
                         svg_number(24),
                     s.c("water_hi"), 1.5, 0.9);
    }
    s.stroke("M" + svg_number(f.centre) + ' ' + svg_number(y) + " v-16", s.c("water_hi"), 2);
    const int spouts = s.dice.whole(0, 7);
    // The spouts are spread over the basin less 8 at each end: five in a basin of 100 stand 21
    // apart. The lower bound of 1 keeps a single spout from dividing by zero.
    for (int i = 0; i < spouts; ++i)
        s.stroke("M" + svg_number(f.centre - bw / 2 + 8 + i * (bw - 16) / std::max(1, spouts - 1)) +
                     ' ' + svg_number(f.ground_y - 4) + " q2 -10 5 6",
                 s.c("water_hi"), 1.2);
    people(s, 10, s.w - 10, s.h - 4, 28, 3);
    birds(s, 3);
}

void statue(Sketch& s, bool abstract) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y, s.dice.chance(0.5) ? "ground2" : "leaf2");
    // This strip of water lies behind the plinth and ends on the ground line; since the ground
    // only starts there, drawing it after the ground hides nothing.
    if (s.dice.chance(0.5))
        water(s, f.ground_y - 20, f.ground_y);
    const double pw = s.dice.between(22, 34), ph = s.dice.between(26, 40);
    s.rect(f.centre - pw / 2, f.ground_y - ph, pw, ph, s.c("trim"));
    s.rect(f.centre - pw / 2 - 4, f.ground_y - ph, pw + 8, 4, s.shade("trim", 0.85));
    // The upper face of the plinth, from which both the figure and the abstract shape are
    // measured.
    const double top = f.ground_y - ph;
    const std::string bronze = s.mixed("dark", "wood", 0.5);
    if (abstract) {
        // Three thick curves start 8 apart on the plinth. Each rolls its own end, within 30 of the
        // centre and 70 to 100 up, so they cross differently in each picture. The middle one has
        // the accent colour.
        for (int i = 0; i < 3; ++i)
            s.stroke("M" + svg_number(f.centre - 14 + i * 8) + ' ' + svg_number(top) + " C" +
                         svg_number(f.centre - 40 + i * 30) + ' ' + svg_number(top - 40) + ' ' +
                         svg_number(f.centre + 30 - i * 10) + ' ' + svg_number(top - 60) + ' ' +
                         svg_number(f.centre + s.dice.between(-30, 30)) + ' ' +
                         svg_number(top - s.dice.between(70, 100)),
                     i == 1 ? s.c("accent2") : s.c("light"), 6);
    } else {
        // The body reaches from 40 down to 8 above the plinth and the legs start at 10, so the two
        // overlap by 2. The head fills 41 to 55, just above the shoulders.
        s.rect(f.centre - 8, top - 40, 16, 32, bronze, 1, 4);
        s.rect(f.centre - 7, top - 10, 5, 10, bronze);
        s.rect(f.centre + 2, top - 10, 5, 10, bronze);
        s.circle(f.centre, top - 48, 7, bronze);
        s.stroke("M" + svg_number(f.centre + 7) + ' ' + svg_number(top - 36) + " l14 -14", bronze,
                 4);
        // Starts where the raised arm ends: 7 + 14 = 21 across and 36 + 14 = 50 up. Moving the arm
        // means moving this point as well.
        s.stroke("M" + svg_number(f.centre + 21) + ' ' + svg_number(top - 50) + " q18 10 22 40",
                 s.c("dark"), 1.2);
    }
    for (int i = 0, n = s.dice.whole(1, 3); i < n; ++i)
        tree(s, s.dice.chance(0.5) ? s.dice.between(0, 70) : s.dice.between(230, 300),
             f.ground_y + 10, s.dice.between(34, 54));
    people(s, 10, s.w - 10, s.h - 4, 28, 3);
}

// A classical front: columns under a pediment, on steps.
void columns_front(Sketch& s, std::string_view name) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    // At least 4, so the spacing's division by columns - 1 never meets zero.
    const int columns = s.dice.whole(4, 8);
    const double fw = s.dice.between(150, 200) * f.scale, fh = s.dice.between(60, 80) * f.scale;
    const double x = f.centre - fw / 2, top = f.ground_y - fh;
    const std::string stone = s.mixed("wall", "light", 0.5);
    // The wall behind the columns is inset by 6 and shaded from the plain wall colour, so the
    // columns in mixed stone stand out from it.
    s.rect(x + 6, top, fw - 12, fh, s.shade("wall", 0.8));
    for (int i = 0; i < columns; ++i) {
        // The first column stands 10 in from the left and the last ends 8 from the right. With fw
        // 168 and five columns they are 36 apart.
        const double cx = x + 10 + i * (fw - 24) / (columns - 1);
        s.rect(cx, top + 4, 6, fh - 4, stone);
        s.rect(cx - 2, top + 2, 10, 3, stone);
    }
    s.rect(x, top - 16, fw, 16, stone);
    // Either a triangular pediment or a curved roof over the middle half; both rest on top - 16,
    // the upper edge of the beam drawn before.
    if (s.dice.chance(0.7))
        s.polygon({{x - 4, top - 16}, {f.centre, top - 16 - fw * 0.16}, {x + fw + 4, top - 16}},
                  stone);
    else
        s.path("M" + svg_number(f.centre - fw * 0.25) + ' ' + svg_number(top - 16) + " a" +
                   svg_number(fw * 0.25) + ' ' + svg_number(fw * 0.2) + " 0 0 1 " +
                   svg_number(fw * 0.5) + " 0 Z",
               s.c("accent2"));
    // The board is 14 high and starts 1 below the beam's upper edge, so it stays within the beam's
    // 16.
    s.sign(x + fw * 0.12, top - 15, fw * 0.76, 14, s.c("dark"), name);
    steps(s, x + 4, f.ground_y + 8, fw - 8, 3);
    for (int i = 0, n = s.dice.whole(0, 2); i < n; ++i) {
        const double bx = x + s.dice.between(14, fw - 20);
        s.rect(bx, top + 8, 8, 28, s.c(i ? "accent2" : "cloth"));
    }
    people(s, 10, s.w - 10, s.h - 2, 26, 4);
    for (int i = 0, n = s.dice.whole(0, 2); i < n; ++i)
        tree(s, s.dice.chance(0.5) ? s.dice.between(0, 40) : s.dice.between(260, 300), s.h - 6,
             s.dice.between(40, 60));
}

void science_dome(Sketch& s, std::string_view name) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    const double dw = s.dice.between(100, 150);
    s.path("M" + svg_number(f.centre - dw / 2) + ' ' + svg_number(f.ground_y) + " a" +
               svg_number(dw / 2) + ' ' + svg_number(dw * 0.45) + " 0 0 1 " + svg_number(dw) +
               " 0 Z",
           s.c("glass"), 0.9);
    // Five ribs whose ends mirror each other about the centre: the first starts a sixth in from
    // the left and ends a sixth in from the right. A curve of this kind reaches half the height of
    // its control point, so they peak at 0.3 of the dome's width, below its crown at 0.45.
    for (int i = 1; i < 6; ++i)
        s.stroke("M" + svg_number(f.centre - dw / 2 + i * dw / 6) + ' ' + svg_number(f.ground_y) +
                     " Q" + svg_number(f.centre) + ' ' + svg_number(f.ground_y - dw * 0.6) + ' ' +
                     svg_number(f.centre + dw / 2 - i * dw / 6) + ' ' + svg_number(f.ground_y),
                 s.c("light"), 1, 0.6);
    // The side building is centred 0.55 of the dome's width from the middle, just outside the
    // dome's edge at 0.5, so that it covers that edge and looks attached.
    const double px = f.centre + (s.dice.chance(0.5) ? -1 : 1) * dw * 0.55;
    s.rect(px - 30, f.ground_y - 40, 60, 40, s.c("wall2"));
    s.sign(px - 28, f.ground_y - 38, 56, 10, s.c("accent"), name);
    s.circle(f.centre + dw * 0.1, f.ground_y - dw * 0.55, 10, s.c("accent2"));
    s.ellipse(f.centre + dw * 0.1, f.ground_y - dw * 0.55, 18, 4, s.c("light"), 0.7);
    people(s, 10, s.w - 10, s.h - 4, 26, 5);
}

void ruins(Sketch& s) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y - 20, "ground2");
    for (double x = 10; x < s.w - 10; x += s.dice.between(18, 30))
        s.rect(x, f.ground_y - 20, 1, s.h, s.c("dark"), 0.3);
    for (int i = 0; i < 4; ++i)
        s.rect(0, f.ground_y - 20 + i * 14, s.w, 1, s.c("dark"), 0.3);
    for (int i = 0, n = s.dice.whole(3, 6); i < n; ++i) {
        const double x = s.dice.between(20, s.w - 20), ch = s.dice.between(20, 70);
        s.rect(x, f.ground_y - 10 - ch, 12, ch, s.c("trim"));
        s.polygon({{x, f.ground_y - 10 - ch},
                   {x + 12, f.ground_y - 16 - ch},
                   {x + 12, f.ground_y - 10 - ch}},
                  s.c("trim"));
    }
    for (int i = 0, n = s.dice.whole(3, 7); i < n; ++i)
        s.rect(s.dice.between(0, s.w), s.dice.between(f.ground_y, s.h - 6), s.dice.between(8, 20),
               6, s.shade("trim", 0.8));
    s.path("M-10 " + svg_number(f.ground_y - 20) + " L" + svg_number(s.w * 0.3) + ' ' +
               svg_number(f.ground_y - 60) + " H" + svg_number(s.w * 0.7) + " L" +
               svg_number(s.w + 10) + ' ' + svg_number(f.ground_y - 20) + " Z",
           s.mixed("wall", "ground2", 0.4), 0.7);
    people(s, 10, s.w - 10, s.h - 4, 24, 3);
}

void gallery(Sketch& s, std::string_view name, bool interior) {
    // The two forms share only the name board. Inside, the wall is painted over the whole picture,
    // in keeping with the false outdoor flag that the table gives "gallery_inside".
    if (interior) {
        s.rect(-10, -10, s.w + 20, s.h + 20, s.mixed("light", "wall", 0.2));
        ground(s, s.h * 0.8, "ground2");
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            const double fw = s.dice.between(36, 70), fh = s.dice.between(30, 60);
            // Gives each picture on the wall an equal slot and up to 10 of shift: with w 300 and
            // three pictures the slots start at 15, 105 and 195.
            const double x = 15 + i * (s.w - 30) / n + s.dice.between(0, 10);
            const double at = s.h * s.dice.between(0.3, 0.55);
            s.rect(x, at - fh / 2, fw, fh, s.c("dark"));
            s.rect(x + 3, at - fh / 2 + 3, fw - 6, fh - 6,
                   s.c(i % 3 == 0   ? "accent2"
                       : i % 3 == 1 ? "cloth"
                                    : "wall2"));
            if (s.dice.chance(0.6))
                s.circle(x + fw * 0.4, s.h * 0.42, fh * 0.2, s.c("cloth2"));
        }
        // The largest x is w - 140, so a board 120 wide keeps at least 20 free on the right.
        s.sign(s.dice.between(10, s.w - 140), s.dice.between(6, 20), 120, 14, s.c("dark"), name);
        if (s.dice.chance(0.6))
            for (int i = 0, n = s.dice.whole(1, 2); i < n; ++i) {
                const double px = s.dice.between(30, s.w - 30);
                s.rect(px - 14, s.h * 0.8 - 30, 28, 30, s.c("trim"));
                s.circle(px, s.h * 0.8 - 44, 12, s.c("accent2"));
            }
        people(s, 10, s.w - 10, s.h - 8, 50, 3);
        return;
    }
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    const double bw = s.dice.between(140, 200), bh = s.dice.between(60, 95);
    const double x = f.centre - bw / 2;
    s.rect(x, f.ground_y - bh, bw, bh, s.mixed("light", "wall", 0.2));
    // The panes share the width less 8 at each side; the 6 taken off each one is the wall that
    // remains between them.
    for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i)
        s.rect(x + 8 + i * (bw - 16) / n, f.ground_y - bh * 0.7, (bw - 16) / n - 6, bh * 0.7,
               s.c("glass"), std::max(0.55, s.glow()));
    s.sign(x + 8, f.ground_y - bh + 6, bw - 16, 12, s.c("dark"), name);
    people(s, 10, s.w - 10, s.h - 2, 26, 4);
}

void park(Sketch& s, bool square) {
    const double horizon = s.h * s.dice.between(0.55, 0.68);
    if (square) {
        houses_row(s, -10, s.w + 10, horizon + 6, 40, 80);
        ground(s, horizon, "ground2");
        // Twelve paving lines leave one point on the horizon. Their lower ends run from -w / 2 to
        // 1.5 w, so for w 300 from -150 to 450 about 54.5 apart; the outer ones leave the picture
        // early, which gives the perspective.
        for (int i = 0; i < 12; ++i)
            s.line(s.w / 2, horizon, i * s.w / 11 * 2 - s.w / 2, s.h, s.c("ground"), 1);
        if (s.dice.chance(0.5)) {
            const double x = s.w * s.dice.between(0.35, 0.65);
            // The shaft starts 60 above the horizon and is 90 high, so its foot stands 30 into the
            // square and not on the horizon line.
            s.rect(x - 3, horizon - 60, 6, 90, s.c("trim"));
            s.circle(x, horizon - 66, 8, s.mixed("dark", "wood", 0.5));
        }
        for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i)
            lamp(s, s.dice.between(10, s.w - 10), s.h - s.dice.between(2, 30), 34);
    } else {
        ground(s, horizon, "leaf");
        // One outline goes down the left side of the path, across the bottom and back up. The h60
        // is the path's width at the bottom edge; both bends are rolled separately, so the width
        // between them varies.
        s.path("M" + svg_number(s.w * s.dice.between(0.3, 0.7)) + ' ' + svg_number(horizon) + " Q" +
                   svg_number(s.dice.between(0, s.w)) + ' ' + svg_number(s.h * 0.8) + ' ' +
                   svg_number(s.dice.between(0, s.w)) + ' ' + svg_number(s.h + 5) + " h60 Q" +
                   svg_number(s.dice.between(0, s.w)) + ' ' + svg_number(s.h * 0.8) + ' ' +
                   svg_number(s.w * 0.55) + ' ' + svg_number(horizon) + " Z",
               s.c("ground"));
        if (s.dice.chance(0.6))
            s.ellipse(s.dice.between(40, s.w - 40), horizon + 24, s.dice.between(30, 50), 8,
                      s.c("water"));
        for (int i = 0, n = s.dice.whole(5, 11); i < n; ++i)
            tree(s, s.dice.between(-10, s.w + 10), horizon + s.dice.between(0, 60),
                 s.dice.between(30, 70));
        if (s.dice.chance(0.5)) {
            const double x = s.dice.between(40, s.w - 40);
            s.rect(x - 14, s.h - 26, 28, 3, s.c("wood"));
            s.rect(x - 14, s.h - 34, 28, 3, s.c("wood"));
        }
    }
    people(s, 10, s.w - 10, s.h - 4, 30, 4);
    birds(s, 4);
}

void street(Sketch& s) {
    const double vanish = s.w * s.dice.between(0.35, 0.65), horizon = s.h * 0.55;
    s.polygon({{-10, s.h + 5}, {vanish - 8, horizon}, {vanish + 8, horizon}, {s.w + 10, s.h + 5}},
              s.c("ground2"));
    // The whole row is built twice, with side giving the direction from the vanishing point; each
    // side rolls its own number of houses.
    for (int side : {-1, 1}) {
        for (int i = 0, n = s.dice.whole(4, 6); i < n; ++i) {
            // t0 and t1 are a house's far and near edge, from 0 at the vanishing point to 1 at the
            // front. Squaring them for x makes houses wider as they come nearer: with n 4 the
            // edges lie 10, 22.5, 60, 122.5 and 210 from the vanishing point.
            const double t0 = static_cast<double>(i) / n, t1 = (i + 1.0) / n;
            const double x0 = vanish + side * (10 + t0 * t0 * 200),
                         x1 = vanish + side * (10 + t1 * t1 * 200);
            // The roofs rise evenly with t, from 10 to 90 above the horizon, while the feet below
            // follow the square and reach the bottom edge at t = 1.
            const double top0 = horizon - 10 - t0 * 80, top1 = horizon - 10 - t1 * 80;
            s.polygon({{x0, top0},
                       {x1, top1},
                       {x1, horizon + (s.h - horizon) * t1 * t1},
                       {x0, horizon + (s.h - horizon) * t0 * t0}},
                      s.c(i % 3 == 0   ? "wall"
                          : i % 3 == 1 ? "wall2"
                                       : "wall3"));
            // A band of glass between the first and the second third of the front. Its corners are
            // worked out along the sloping roof line, so it leans with the wall, and its height
            // grows from 12 at the far end of the row to 24 at the near end.
            s.polygon({{(x0 * 2 + x1) / 3, top0 + (top1 - top0) / 3 + 6},
                       {(x0 + x1 * 2) / 3, top0 + (top1 - top0) * 2 / 3 + 6},
                       {(x0 + x1 * 2) / 3, top0 + (top1 - top0) * 2 / 3 + 18 + t1 * 12},
                       {(x0 * 2 + x1) / 3, top0 + (top1 - top0) / 3 + 18 + t0 * 12}},
                      s.c("glass"), std::max(0.5, s.glow()));
        }
    }
    people(s, vanish - 60, vanish + 60, s.h - 10, 36, 6);
}

void quay(Sketch& s) {
    const double edge = s.h * s.dice.between(0.62, 0.74);
    // The far shore stands at half the height: the water is drawn first, the houses on its upper
    // edge next, then the quay, whose ground covers everything below `edge`.
    water(s, s.h * 0.5, edge);
    houses_row(s, -10, s.w + 10, s.h * 0.5, 10, 24);
    ground(s, edge, "ground2");
    s.rect(-10, edge, s.w + 20, 4, s.c("trim"));
    for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i)
        boat(s, s.dice.between(10, s.w - 10), edge - s.dice.between(6, 20), s.dice.between(12, 22));
    // Posts along the quay's edge, with a new distance of 40 to 80 rolled for each step.
    for (double x = s.dice.between(10, 40); x < s.w; x += s.dice.between(40, 80))
        s.rect(x, edge + 2, 5, 7, s.c("dark"), 1, 2);
    people(s, 10, s.w - 10, s.h - 4, 34, 4);
    birds(s, 6);
}

void beach(Sketch& s, bool night_club) {
    const double sea = s.h * s.dice.between(0.5, 0.62);
    const double sand = sea + s.dice.between(12, 26);
    // The shoreline drawn next runs from `sand` on the left to sand + 4 on the right. Taking the
    // water down to sand + 4 leaves no gap of sky along it.
    water(s, sea, sand + 4);
    s.path("M-10 " + svg_number(sand) + " Q" + svg_number(s.w * s.dice.between(0.2, 0.8)) + ' ' +
               svg_number(sand - 10) + ' ' + svg_number(s.w + 10) + ' ' + svg_number(sand + 4) +
               " V" + svg_number(s.h + 5) + " H-10 Z",
           s.mixed("light", "wood", 0.25));
    s.stroke("M-10 " + svg_number(sand + 2) + " Q" + svg_number(s.w / 2) + ' ' +
                 svg_number(sand - 8) + ' ' + svg_number(s.w + 10) + ' ' + svg_number(sand + 6),
             s.c("light"), 2, 0.8);
    if (s.dice.chance(0.5))
        s.path("M" + svg_number(s.w - 80) + ' ' + svg_number(sea + 2) + " q20 -18 40 -6 t50 0 V" +
                   svg_number(sea + 6) + " Z",
               s.c("ground2"));
    const char* colours[] = {"accent", "accent2", "cloth", "cloth2"};
    // The umbrellas' feet are rolled from 30 below the shoreline downwards, so they stand in the
    // sand and not in the water.
    for (int i = 0, n = s.dice.whole(2, 6); i < n; ++i)
        umbrella(s, s.dice.between(15, s.w - 15), s.dice.between(sand + 30, s.h - 4),
                 s.dice.between(10, 18), s.c(colours[s.dice.index(4)]));
    if (night_club) {
        s.rect(s.w * 0.1, sand - 6, 90, 40, s.c("wood"));
        s.polygon(
            {{s.w * 0.1 - 8, sand - 6}, {s.w * 0.1 + 45, sand - 26}, {s.w * 0.1 + 98, sand - 6}},
            s.c("roof"));
        // Seven lights 13 apart lie between 6 and 84 of the hut's 90, just under the roof's edge.
        for (int i = 0; i < 7; ++i)
            s.circle(s.w * 0.1 + 6 + i * 13, sand - 4, 2.5, s.c("glow"), 0.9);
    }
    if (s.dice.chance(0.5))
        tree(s, s.dice.between(0, s.w), s.h - 6, s.dice.between(50, 70));
    people(s, 10, s.w - 10, s.h - 2, 24, 4);
    birds(s, 4);
}

// An interior: back wall, floor, windows or arches, lamps.
void room(Sketch& s, double floor, bool vaulted) {
    // Wall and floor together cover the whole picture, so this has to come before anything else in
    // the scene. Here `floor` is the height of the line where the wall meets the floor.
    s.rect(-10, -10, s.w + 20, floor + 10, s.c("wall"));
    s.rect(-10, floor, s.w + 20, s.h - floor + 10, s.c("wood"));
    if (vaulted) {
        // Vaults 80 wide hang side by side from above the picture. Each curve comes down half the
        // way to its control point: with the floor at 140 that point is at 63 and the vault's
        // lowest part at 26.5.
        for (double x = -20; x < s.w + 20; x += 80)
            s.path("M" + svg_number(x) + " -10 Q" + svg_number(x + 40) + ' ' +
                       svg_number(floor * 0.45) + ' ' + svg_number(x + 80) + " -10 Z",
                   s.shade("wall", 0.75));
    }
    for (int i = 0, n = s.dice.whole(1, 4); i < n; ++i) {
        const double x = s.dice.between(20, s.w - 20);
        s.line(x, -10, x, 26, s.c("dark"), 1);
        s.path("M" + svg_number(x - 9) + " 34 Q" + svg_number(x) + " 20 " + svg_number(x + 9) +
                   " 34 Z",
               s.c("dark"));
        s.circle(x, 36, 4, s.c("glow"), std::max(0.6, s.glow()));
    }
}

void cellar(Sketch& s, std::string_view name) {
    const double floor = s.h * s.dice.between(0.62, 0.88);
    room(s, floor, true);
    const int rows = s.dice.whole(1, 3), per_row = s.dice.whole(3, 6);
    // The largest radius at which per_row barrels fit into the width less 40, but no more than 28.
    // With w 300, six barrels get about 21.7, while three would get 43.3 and are held at 28.
    const double r = std::min(28.0, (s.w - 40) / per_row / 2);
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < per_row - row; ++i) {
            // Each higher row has one barrel fewer, starts one radius further right and lies 1.7
            // radii up, not 2, so its barrels sit in the hollows of the row below. With at most 3
            // rows and at least 3 barrels in the lowest, the top row has at least one.
            const double x = 30 + r + i * r * 2 + row * r, y = floor - r - row * r * 1.7;
            s.circle(x, y, r * 0.95, s.c("wood"));
            s.circle(x, y, r * 0.7, s.shade("wood", 1.15));
            s.circle(x, y, r * 0.2, s.c("dark"));
            s.stroke("M" + svg_number(x - r * 0.95) + ' ' + svg_number(y) + " h" +
                         svg_number(r * 1.9),
                     s.c("dark"), 1.2);
        }
    for (int i = 0, n = s.dice.whole(0, 6); i < n; ++i) {
        const double x = s.dice.between(10, s.w - 10);
        s.rect(x - 2, floor + 8, 4, 16, s.mixed("dark", "leaf2", 0.4), 1, 1);
    }
    s.sign(s.w * s.dice.between(0.1, 0.5), 6, 130, 14, s.c("dark"), name);
}

void cafe_terrace(Sketch& s, std::string_view name) {
    const double floor = s.h * s.dice.between(0.66, 0.88);
    ground(s, floor);
    // Rolls the front's left edge between 0 and w - fw, so the whole front is in the picture and
    // the neighbours fill what is left on either side, possibly nothing.
    const double fw = s.dice.between(150, 240), x = s.dice.between(0, s.w - fw);
    houses_row(s, -10, x, floor, 60, 110);
    houses_row(s, x + fw, s.w + 10, floor, 60, 110);
    s.rect(x, floor - 110, fw, 110, s.c("wall2"));
    windows(s, x + 6, floor - 106, fw - 12, 40, std::max(2, static_cast<int>(fw / 30)), 1);
    // The front is stacked from this line. Measured up from the floor, the upper windows take 106
    // to 66, the board 62 to 49, the awning 48 to 36 and the doors 34 down to 0, so a change of
    // one height moves its neighbours.
    const double sign_y = floor - 62;
    s.sign(x + 10, sign_y, fw - 20, 13, s.c("dark"), name);
    awning(s, x, sign_y + 14, fw, 12);
    const int doors = s.dice.whole(2, 4);
    for (int i = 0; i < doors; ++i)
        s.rect(x + 8 + i * (fw - 16) / doors, sign_y + 28, (fw - 16) / doors - 6,
               floor - sign_y - 28, s.c("glass"), std::max(0.6, s.glow()));
    const char* colours[] = {"cloth", "cloth2", "accent2", "light"};
    // Rolled once before the loop, so all umbrellas of one café have the same colour.
    const std::string colour = s.c(colours[s.dice.index(4)]);
    for (int i = 0, n = s.dice.whole(1, 4); i < n; ++i) {
        const double tx = s.dice.between(20, s.w - 20);
        if (s.dice.chance(0.7))
            umbrella(s, tx, s.h - 4, s.dice.between(16, 24), colour);
        table(s, tx, s.h - 4, 16);
    }
    people(s, 10, s.w - 10, s.h - 2, 30, 3);
}

void pastry(Sketch& s, std::string_view name, bool ice_cream) {
    const double floor = s.h * 0.78;
    room(s, floor, false);
    const double counter = floor - s.dice.between(30, 50);
    s.rect(10, counter, s.w - 20, floor - counter, s.c("wall2"));
    // The glass case goes on first at 0.45 opacity and the goods after it, so they show in full
    // colour and not through the pane.
    s.rect(14, counter - 34, s.w - 28, 34, s.c("glass"), 0.45);
    const int items = s.dice.whole(5, 10);
    for (int i = 0; i < items; ++i) {
        // With w 300 there are 252 to share: six goods stand 42 apart. Even ten stand 25.2 apart,
        // more than the 20 a plate takes.
        const double x = 24 + i * (s.w - 48) / items;
        if (ice_cream) {
            s.rect(x, counter - 12, 18, 12, s.c(i % 2 ? "cloth" : "cloth2"));
            s.circle(x + 9, counter - 14, 7, s.c(i % 3 ? "accent2" : "light"));
        } else {
            s.ellipse(x + 9, counter - 6, 10, 4, s.c("trim"));
            s.circle(x + 9, counter - 11, 6, s.mixed("wood", "glow", 0.5));
        }
    }
    s.sign(s.dice.between(20, 120), 48, 150, 16, s.c("accent"), name);
    person(s, s.dice.between(40, s.w - 40), counter + 2, 46);
}

void ice_cream_cart(Sketch& s, std::string_view name) {
    // Lays down a complete beach, with its own people and birds; the cart is then drawn over it.
    beach(s, false);
    const double x = s.w * s.dice.between(0.2, 0.6), base = s.h - s.dice.between(4, 20);
    s.rect(x, base - 40, 80, 34, s.c("light"), 1, 4);
    s.rect(x, base - 30, 80, 8, s.c("accent2"));
    s.circle(x + 14, base - 4, 6, s.c("dark"));
    s.circle(x + 66, base - 4, 6, s.c("dark"));
    // The pole stands on top of the cart. Its canopy's rim is about 46 above that, at base - 86,
    // so the name board at base - 66 hangs in the space beneath it.
    umbrella(s, x + 40, base - 40, 34, s.c("cloth"));
    // Four cones 18 apart, with their middles from 14 to 68 of the cart's 80. Each is a triangle
    // standing on its tip, with a ball centred 2 above its rim.
    for (int i = 0; i < 4; ++i) {
        s.polygon({{x + 10 + i * 18, base - 42},
                   {x + 18 + i * 18, base - 42},
                   {x + 14 + i * 18, base - 30}},
                  s.c("wood"));
        s.circle(x + 14 + i * 18, base - 44, 4.5, s.c(i % 2 ? "cloth2" : "accent2"));
    }
    s.sign(x - 10, base - 66, 100, 12, s.c("dark"), name);
}

void tea_house(Sketch& s, std::string_view name) {
    park(s, false);
    const double x = s.w * s.dice.between(0.25, 0.5), base = s.h * 0.85;
    s.rect(x, base - 60, 110, 60, s.c("glass"), 0.85);
    // Seven bars for six panes: the last starts at 108 and is 2 wide, so it ends exactly at the
    // glass wall's 110.
    for (int i = 0; i <= 6; ++i)
        s.rect(x + i * 18, base - 60, 2, 60, s.c("light"));
    // The roof overhangs by 6 on both sides. Its curve peaks at base - 80, halfway between its
    // ends and its control point, so the board at base - 74 lies within the roof.
    s.path("M" + svg_number(x - 6) + ' ' + svg_number(base - 60) + " Q" + svg_number(x + 55) + ' ' +
               svg_number(base - 100) + ' ' + svg_number(x + 116) + ' ' + svg_number(base - 60) +
               " Z",
           s.c("glass"), 0.9);
    s.sign(x + 10, base - 74, 90, 10, s.c("dark"), name);
}

// What hangs on a room's walls: one of several, so two rooms rarely share their décor.
void wall_decor(Sketch& s, double floor) {
    // One roll chooses the decoration, and `default` takes the last value. Tiles and plants are
    // placed from the floor upwards; pictures, shelves and portholes hang at heights counted from
    // the top of the picture.
    switch (s.dice.whole(0, 4)) {
    case 0: // a band of blue and white tiles
        // Three rows of tiles between 40 and 10 above the floor. The two fixed colours swap roles
        // from row to row, and the look has no part in them.
        for (double x = -10; x < s.w + 10; x += 10)
            for (int r = 0; r < 3; ++r) {
                s.rect(x, floor - 40 + r * 10, 9, 9, r % 2 ? "#f4f1e8" : "#2f5fa8");
                s.circle(x + 4.5, floor - 35.5 + r * 10, 2, r % 2 ? "#2f5fa8" : "#f4f1e8");
            }
        break;
    case 1: // framed pictures
        for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i) {
            const double x = 12 + i * (s.w - 24) / n, fw = s.dice.between(22, 40);
            s.rect(x, s.dice.between(50, 70), fw, fw * 0.75, s.c("wood"));
            s.rect(x + 3, 0, 0, 0, s.c("wood"));
        }
        break;
    case 2: // shelves of bottles
        // Shelves at 50, 72 and 94 on the right side of the room, from 0.55 to 0.97 of the width.
        // The bottles are 14 high and stand on the board, leaving 5 free below the next one.
        for (int shelf = 0; shelf < 3; ++shelf) {
            const double y = 50 + shelf * 22;
            s.rect(s.w * 0.55, y, s.w * 0.42, 3, s.c("wood"));
            for (double x = s.w * 0.56; x < s.w * 0.95; x += s.dice.between(7, 12))
                s.rect(x, y - 14, 4, 14, s.c(s.dice.chance(0.5) ? "leaf2" : "accent2"), 0.9, 1);
        }
        break;
    case 3: // plants along the wall
        for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i) {
            const double x = s.dice.between(10, s.w - 10);
            s.rect(x - 8, floor - 16, 16, 16, s.c("roof"));
            for (int leaf = 0; leaf < 5; ++leaf)
                s.ellipse(x + s.dice.between(-12, 12), floor - s.dice.between(20, 40), 6, 12,
                          s.c("leaf"));
        }
        break;
    default: // portholes
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            // Spreads the portholes from 30 to w - 30: three of them in a width of 300 are centred
            // at 30, 150 and 270.
            const double x = 30 + i * (s.w - 60) / std::max(1, n - 1);
            s.circle(x, 70, 17, s.c("trim"));
            s.circle(x, 70, 13, s.c("water"));
        }
        break;
    }
}

// One room serves six subjects through `kind`. "grill", "pizza", "sushi" and "beer" each add a
// piece of their own further down. "fish" changes the vault, the view and the tables, and shares
// the menu board branch with any other kind, such as "plain".
void dining(Sketch& s, std::string_view name, std::string_view kind) {
    const double floor = s.h * s.dice.between(0.62, 0.8);
    // The || stops at the first true part, so the roll is made only for kinds other than "grill"
    // and "fish".
    room(s, floor, kind == "grill" || kind == "fish" || s.dice.chance(0.3));
    const int panes = s.dice.whole(0, 3);
    const double pane_w = s.dice.between(36, 80), pane_top = s.dice.between(30, 60);
    // With no panes rolled the loop body is skipped, and so is its division by their number.
    for (int i = 0; i < panes; ++i) {
        const double x = s.dice.between(0, 30) + i * (s.w - 40) / panes;
        // With h 200 the floor is at 124 or lower, so even the lowest top and the largest margin
        // leave a pane 24 high.
        const double ph = floor - pane_top - s.dice.between(20, 40);
        s.rect(x, pane_top, pane_w, ph, s.c("dark"));
        // The view through the window: water for a fish restaurant, otherwise the lower sky.
        s.rect(x + 3, pane_top + 3, pane_w - 6, ph - 6,
               kind == "fish" ? s.c("water") : s.c("sky_low"));
        if (s.dice.chance(0.5))
            s.line(x + pane_w / 2, pane_top, x + pane_w / 2, pane_top + ph, s.c("dark"), 2);
    }
    wall_decor(s, floor);
    if (kind == "grill") {
        const double gx = s.dice.between(20, s.w - 100);
        s.rect(gx, floor - 50, 70, 50, s.c("dark"));
        for (int i = 0; i < 5; ++i)
            s.path("M" + svg_number(gx + 8 + i * 12) + ' ' + svg_number(floor - 50) +
                       " q6 -18 0 -26 q10 10 6 26 Z",
                   s.c("glow"), 0.9);
    } else if (kind == "pizza") {
        const double ox = s.dice.between(30, s.w - 110);
        s.path("M" + svg_number(ox) + ' ' + svg_number(floor) + " v-30 a40 36 0 0 1 80 0 v30 Z",
               s.c("roof"));
        // The oven's mouth is 32 wide and starts 24 in, which centres it in the 80 of the dome.
        s.path("M" + svg_number(ox + 24) + ' ' + svg_number(floor - 6) +
                   " v-14 a16 14 0 0 1 32 0 v14 Z",
               s.c("glow"));
    } else if (kind == "sushi") {
        s.rect(-10, floor - 34, s.w + 20, 10, s.c("wood"));
        for (int i = 0; i < 9; ++i) {
            const double x = 20 + i * 30;
            s.rect(x, floor - 40, 16, 6, s.c("light"));
            s.rect(x + 4, floor - 43, 8, 3, s.c(i % 2 ? "accent" : "cloth2"));
        }
        for (int i = 0; i < 5; ++i)
            s.circle(30 + i * 60, 20, 9, s.c("accent"), 0.9);
    } else if (kind == "beer") {
        s.rect(-10, floor - 40, s.w + 20, 40, s.c("wood"));
        // Glasses 34 apart from 20 on; even the eighth, at 258, is inside a picture 300 wide.
        for (int i = 0, n = s.dice.whole(4, 8); i < n; ++i) {
            const double x = 20 + i * 34;
            s.rect(x, floor - 58, 12, 18, s.mixed("glow", "wood", 0.3), 0.9, 2);
            s.rect(x, floor - 60, 12, 4, s.c("light"));
        }
    } else if (s.dice.chance(0.5)) {
        // A menu board by the door.
        const double x = s.dice.between(10, s.w - 60);
        s.rect(x, floor - 70, 44, 56, s.c("dark"), 1, 2);
        for (int i = 0; i < 5; ++i)
            s.rect(x + 6, floor - 62 + i * 9, s.dice.between(18, 32), 2, s.c("light"), 0.8);
    }
    // Tables: a row in front, or rows going back into the room.
    if (s.dice.chance(0.5)) {
        const int tables = s.dice.whole(1, 4);
        for (int i = 0; i < tables; ++i) {
            // Spreads the tables from 30 to w - 30, so four of them in 300 stand near 30, 110, 190
            // and 270. A single one stands near 30, where the lower bound of 1 prevents a division
            // by zero.
            const double x = 30 + i * (s.w - 60) / std::max(1, tables - 1) + s.dice.between(-8, 8);
            const double base = s.h - s.dice.between(2, 12);
            s.rect(x - 24, base - 22, 48, 6, s.c("light"));
            s.polygon(
                {{x - 24, base - 16}, {x + 24, base - 16}, {x + 20, base - 4}, {x - 20, base - 4}},
                s.c("cloth"));
            s.rect(x - 1.5, base - 4, 3, 4, s.c("dark"));
            if (kind == "fish")
                s.ellipse(x, base - 24, 10, 3, s.c("water_hi"));
            else
                s.circle(x - 10, base - 25, 3, s.c("glow"), 0.9);
        }
    } else {
        // Goes from the back of the room to the front, so nearer tables cover farther ones. The
        // size grows from 0.55 over 0.8 to 1.05, while the number of tables falls from 4 to 2.
        for (int row = 0; row < 3; ++row) {
            const double depth = 0.55 + row * 0.25,
                         base = floor + (s.h - floor) * (0.3 + row * 0.33);
            for (int i = 0, n = 4 - row; i < n; ++i) {
                // Centres a row about the middle of the picture. Four tables get the factors -1.5,
                // -0.5, 0.5 and 1.5, times 44 in the back row; dividing by 2.0 and not 2 keeps the
                // halves.
                const double x = s.w / 2 + (i - (n - 1) / 2.0) * 80 * depth;
                s.ellipse(x, base - 12 * depth, 16 * depth, 5 * depth, s.c("light"));
                s.rect(x - 1, base - 12 * depth, 2, 12 * depth, s.c("dark"));
                person(s, x + 18 * depth, base + 2, 34 * depth);
            }
        }
    }
    // The width is rolled before the position because the position's range depends on it: the
    // board ends at least 6 from the right edge.
    const double sign_w = s.dice.between(120, 180);
    s.sign(s.dice.between(6, s.w - sign_w - 6), s.dice.between(4, 14), sign_w, 16, s.c("dark"),
           name);
}

void fado(Sketch& s, std::string_view name) {
    const double floor = s.h * s.dice.between(0.6, 0.8);
    room(s, floor, s.dice.chance(0.5));
    wall_decor(s, floor);
    // A faint pool of light, drawn before the singer and the players so that they stand in front
    // of it.
    s.ellipse(s.w * s.dice.between(0.3, 0.7), floor - 40, 80, 60, s.c("glow"), 0.25);
    const double singer = s.w * s.dice.between(0.15, 0.5);
    person(s, singer, floor + 10, 80);
    // Lies over the figure's body, which person() gives a rolled colour, so the singer is in near
    // black whatever that roll was.
    s.path("M" + svg_number(singer - 14) + ' ' + svg_number(floor - 50) + " L" +
               svg_number(singer + 14) + ' ' + svg_number(floor - 50) + " L" +
               svg_number(singer + 22) + ' ' + svg_number(floor - 20) + " L" +
               svg_number(singer - 22) + ' ' + svg_number(floor - 20) + " Z",
           "#151515");
    const int players = s.dice.whole(1, 2);
    for (int i = 0; i < players; ++i) {
        // Players stand 60 and 110 to the right of the singer. As the singer is at most at half
        // the width, the second is at 260 or less of 300, and the neck of the instrument ends at
        // 298.
        const double px = singer + 60 + i * 50;
        person(s, px, floor + 4, 60);
        s.ellipse(px + 6, floor - 18, 12, 9, s.c("wood"));
        s.stroke("M" + svg_number(px + 12) + ' ' + svg_number(floor - 20) + " l26 -14", s.c("wood"),
                 2.5);
    }
    // Listeners along the bottom edge, in plain dark shapes so that they read as seen from behind
    // and against the light.
    for (int i = 0, n = s.dice.whole(2, 5); i < n; ++i) {
        const double x = s.dice.between(10, s.w - 10);
        s.ellipse(x, s.h - 4, 14, 8, s.c("dark"));
        s.circle(x, s.h - 22, 7, s.c("dark"));
    }
    s.sign(s.dice.between(10, s.w - 150), 6, 140, 14, s.c("dark"), name);
}

// A building with its name over the door: hotels, guest houses, hostels, offices. Its
// style (tiled town house, classical, glass, manor) and its setting vary.
void named_front(Sketch& s, std::string_view name, int least_floors, int most_floors) {
    const Frame f = frame_of(s);
    const int style = s.dice.whole(0, 3);
    const int setting = s.dice.whole(0, 2);
    // By the water, the ground starts 16 lower than usual, so a strip of 20 from ground_y - 4
    // stays visible behind the foot of the building.
    if (setting == 1)
        water(s, f.ground_y - 4, s.h + 5);
    ground(s, f.ground_y + (setting == 1 ? 16 : 0), setting == 2 ? "leaf2" : "ground");
    const int floors = s.dice.whole(least_floors, most_floors);
    const int bays = s.dice.whole(2, 7);
    // Number of bays times a rolled bay width, held between 80 and 250: two bays of 20 are widened
    // to 80, seven of 38 cut from 266 to 250. The upper limit leaves room at the sides of a
    // picture 300 wide.
    const double fw = std::clamp(bays * s.dice.between(20, 38), 80.0, 250.0);
    // The rolled height gives way when the building would rise above 28 from the top. The + 1 is
    // the ground floor: with ground_y at 148 and five floors, 120 is shared by six, so a roll of
    // 26 is cut to 20.
    const double floor_h = std::min(s.dice.between(16, 26), (f.ground_y - 28) / (floors + 1));
    const double fh = floor_h * (floors + 1);
    // 0 puts the building 4 from the left edge and 1 puts it 4 from the right. The manor further
    // down uses the same value to choose the corner for its tower.
    const double side = s.dice.between(0, 1);
    const double x = 4 + side * (s.w - fw - 8), top = f.ground_y - fh;
    if (setting == 0) {
        houses_row(s, -10, x, f.ground_y, 30, fh * s.dice.between(0.5, 1.0));
        houses_row(s, x + fw, s.w + 10, f.ground_y, 30, fh * s.dice.between(0.5, 1.0));
    } else {
        for (int i = 0, n = s.dice.whole(2, 6); i < n; ++i)
            tree(s, s.dice.chance(0.5) ? s.dice.between(-10, x) : s.dice.between(x + fw, s.w + 10),
                 f.ground_y + s.dice.between(4, 20), s.dice.between(30, 60));
    }
    const char* walls[] = {"wall", "wall2", "wall3", "trim"};
    const std::string wall = s.c(walls[s.dice.index(4)]);
    switch (style) {
    case 0: // a tiled town house, its front in a pattern of tiles
        s.rect(x, top, fw, fh, wall);
        // The pattern stops one floor above the ground, where door and board go. Every second row
        // is moved by 4, half the spacing of 8: the row index is (ty - top) / 8 cut to a whole
        // number, so 0 for the first row and 1 for the next.
        for (double ty = top + 2; ty < f.ground_y - floor_h; ty += 8)
            for (double tx = x + 2 + (static_cast<int>((ty - top) / 8) % 2) * 4; tx < x + fw - 4;
                 tx += 8)
                s.rect(tx, ty, 3, 3, s.c("dark"), 0.18);
        windows(s, x + 4, top + 6, fw - 8, floor_h * floors - 6, bays, floors, 0.7);
        s.polygon({{x - 4, top}, {x + fw / 2, top - fw * 0.14}, {x + fw + 4, top}}, s.c("roof"));
        break;
    case 1: // classical: pilasters and arched windows under a cornice
        s.rect(x, top, fw, fh, s.mixed("light", "wall", 0.4));
        // bays + 1 pilasters, one on either side of each bay. Spreading them over fw - 6 makes the
        // last one, 6 wide, end exactly at the wall's edge.
        for (int i = 0; i <= bays; ++i)
            s.rect(x + i * (fw - 6) / bays, top, 6, fh, s.shade("trim", 0.9));
        windows(s, x + 6, top + 12, fw - 12, floor_h * floors - 10, bays, floors, 0.55, true);
        s.rect(x - 5, top - 7, fw + 10, 7, s.c("trim"));
        break;
    case 2: // glass: a curtain wall of panes
        // This style is one floor taller than the others. The panes go from that extra floor down
        // to ground_y - floor_h, so the ground floor stays dark for the door.
        s.rect(x, top - floor_h, fw, fh + floor_h, s.c("dark"));
        for (int r = 0; r < floors + 1; ++r)
            for (int col = 0; col < bays * 2; ++col)
                s.rect(x + 2 + col * (fw - 4) / (bays * 2), top - floor_h + 2 + r * floor_h,
                       (fw - 4) / (bays * 2) - 2, floor_h - 3, s.c("glass"),
                       s.dice.chance(0.6) ? std::max(0.55, s.glow()) : 0.3);
        break;
    default: // a manor: stone, a corner tower and a balcony on every floor
        s.rect(x, top, fw, fh, s.mixed("wall", "ground2", 0.3));
        windows(s, x + 4, top + 6, fw - 8, floor_h * floors - 6, bays, floors, 0.65);
        for (int r = 1; r < floors; ++r)
            s.rect(x + 2, top + r * floor_h + floor_h * 0.78, fw - 4, 2.5, s.c("dark"), 0.9);
        {
            // Half of the tower's 28 stands outside the corner. It takes the left corner when the
            // building is in the right half and the right corner otherwise, which is the side with
            // more room.
            const double tx = side > 0.5 ? x - 14 : x + fw - 14;
            s.rect(tx, top - 30, 28, fh + 30, s.shade("wall", 0.9));
            s.polygon({{tx - 3, top - 30}, {tx + 14, top - 56}, {tx + 31, top - 30}}, s.c("roof"));
            windows(s, tx + 4, top - 24, 20, fh, 1, floors + 1, 0.5, true);
        }
        break;
    }
    const double sign_w = std::min(fw - 10, s.dice.between(90, 160));
    // In the lower place the board runs from 2 above the ground floor's top edge to 12 below it,
    // and the door starts at 13, so the two just clear each other.
    const double sign_y = s.dice.chance(0.5) ? f.ground_y - floor_h - 2 : top + 3;
    s.sign(x + (fw - sign_w) / 2, sign_y, sign_w, 14, s.c("dark"), name);
    const double door = std::min(40.0, fw * 0.25);
    s.rect(x + fw / 2 - door / 2, f.ground_y - floor_h + 13, door, floor_h - 13, s.c("glass"),
           std::max(0.6, s.glow()));
    if (s.dice.chance(0.5))
        s.path("M" + svg_number(x + fw / 2 - door) + ' ' + svg_number(f.ground_y - floor_h + 12) +
                   " h" + svg_number(door * 2) + " l-6 -8 h" + svg_number(-door * 2 + 12) + " Z",
               s.c("accent"));
    // Two flags, 8 in from either end of the front.
    if (s.dice.chance(0.4))
        for (int i = 0; i < 2; ++i)
            flag(s, x + 8 + i * (fw - 16), top - 22, 9);
    people(s, 10, s.w - 10, s.h - 2, 26, 3);
}

void bar(Sketch& s, std::string_view name, bool club) {
    const double floor = s.h * 0.76;
    s.rect(-10, -10, s.w + 20, s.h + 20, s.mixed("dark", "accent2", 0.15));
    if (club) {
        // Beams of light from above the picture. Both corners on the floor are rolled separately
        // from the upper point, so beams differ in slant and width, and at 0.3 opacity they
        // brighten where they cross.
        for (int i = 0, n = s.dice.whole(3, 6); i < n; ++i)
            s.polygon({{s.dice.between(0, s.w), -5},
                       {s.dice.between(0, s.w) - 30, floor},
                       {s.dice.between(0, s.w) + 30, floor}},
                      s.c(i % 2 ? "accent2" : "cloth"), 0.3);
        for (int i = 0, n = s.dice.whole(4, 8); i < n; ++i)
            person(s, s.dice.between(10, s.w - 10), s.h - s.dice.between(0, 20),
                   s.dice.between(40, 60));
    } else {
        const double counter = floor - s.dice.between(20, 60);
        // The counter starts at 120 at the latest and ends at 180 at the earliest, so it is at
        // least 60 long. The shelves use the same two ends.
        const double from = s.dice.between(-10, 120), to = s.dice.between(180, s.w + 10);
        s.rect(from, counter, to - from, floor - counter + 10, s.c("wood"));
        const int shelves = s.dice.whole(1, 3);
        const double shelf_top = s.dice.between(40, 70);
        for (int shelf = 0; shelf < shelves; ++shelf) {
            const double y = shelf_top + shelf * 24;
            s.rect(from, y, to - from, 3, s.c("wood"));
            // The distance of at least 9 is more than a bottle's width of 5, so bottles never
            // overlap.
            for (double x = from + s.dice.between(5, 15); x < to; x += s.dice.between(9, 16))
                s.rect(x, y - 16, 5, 16, s.c(s.dice.chance(0.5) ? "leaf2" : "accent2"), 0.9, 1.5);
        }
        if (s.dice.chance(0.5)) {
            // The window goes to the right when the shelves begin left of 60, otherwise to the
            // left: a start of 40 puts it at w - 70.
            const double wx = from < 60 ? s.w - 70 : 10;
            s.rect(wx, 30, 60, 70, s.c("dark"));
            s.rect(wx + 4, 34, 52, 62, s.c("sky_top"));
            s.circle(wx + 36, 52, 8, s.c("sun"));
        }
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            const double x = s.dice.between(20, s.w - 20);
            s.rect(x - 2, floor, 4, s.h - floor, s.c("dark"));
            s.ellipse(x, floor, 9, 3, s.c("dark"));
            person(s, x + 10, s.h, 52);
        }
    }
    // The text colour is spelled out only to reach the parameter after it; this is the one board
    // with italic lettering.
    s.sign(s.dice.between(10, s.w - 180), 10, 170, 18, s.c("accent"), name, {255, 255, 255, 255},
           FontFace::Italic);
}

void theatre(Sketch& s, std::string_view name, bool modern) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y);
    if (modern) {
        const double x = f.centre;
        s.polygon({{x - 90, f.ground_y},
                   {x - 70, f.ground_y - 100},
                   {x + 60, f.ground_y - 120},
                   {x + 90, f.ground_y}},
                  s.c("light"));
        // Six windows 22 apart, each 2 lower than the one to its left.
        for (int i = 0; i < 6; ++i)
            s.rect(x - 60 + i * 22, f.ground_y - 80 + i * 2, 12, 16, s.c("glass"),
                   std::max(0.5, s.glow()));
        s.sign(x - 60, f.ground_y - 30, 120, 14, s.c("dark"), name);
    } else {
        columns_front(s, name);
        const double y = f.ground_y - 30;
        s.rect(f.centre - 70, y, 140, 8, s.c("accent"));
        for (int i = 0; i < 14; ++i)
            s.circle(f.centre - 66 + i * 10, y + 4, 1.6, s.c("glow"));
    }
    people(s, 10, s.w - 10, s.h - 2, 28, 5);
}

void spa(Sketch& s, std::string_view name) {
    const double floor = s.h * s.dice.between(0.55, 0.65);
    s.rect(-10, -10, s.w + 20, floor + 10, s.c("wall"));
    if (s.dice.chance(0.5)) {
        // Arched windows 48 wide in equal slots; even with four of them in a width of 300 a slot
        // is 65, so wall remains between them.
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            const double x = 20 + i * (s.w - 40) / n;
            s.path("M" + svg_number(x) + ' ' + svg_number(floor) + " v-60 a24 24 0 0 1 48 0 v60 Z",
                   s.c("glass"), std::max(0.5, s.glow()));
        }
    } else {
        // One wide window on the sea, with loungers before it.
        const double top = s.dice.between(14, 40);
        s.rect(10, top, s.w - 20, floor - top - 6, s.c("sky_low"));
        // The water takes the lower half of the window. Starting at the middle with half the
        // height less 6, it ends at floor - 6, just where the sky drawn before it ends.
        s.rect(10, (top + floor) / 2, s.w - 20, (floor - top) / 2 - 6, s.c("water"));
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            const double x = 20 + i * (s.w - 60) / n;
            s.polygon({{x, floor - 4},
                       {x + 40, floor - 4},
                       {x + 50, floor - 16},
                       {x + 44, floor - 18},
                       {x + 36, floor - 10},
                       {x, floor - 10}},
                      s.c("light"));
        }
    }
    s.rect(-10, floor, s.w + 20, s.h - floor + 10, s.c("trim"));
    const double pool_top = floor + s.dice.between(14, 30);
    // The pool leaves 14 of deck along the bottom edge. With h 200 the floor is at 130 at most and
    // the pool's edge at 160, so at least 26 of water remain.
    s.rect(s.dice.between(-10, 40), pool_top, s.dice.between(200, 300), s.h - pool_top - 14,
           s.c("water"));
    // Wisps of steam that rise 40 from the pool's edge in two opposite bends, half transparent so
    // that the room shows through.
    for (int i = 0; i < 6; ++i)
        s.stroke("M" + svg_number(s.dice.between(20, s.w - 20)) + ' ' + svg_number(pool_top) +
                     " q-6 -10 0 -20 q6 -10 0 -20",
                 s.c("light"), 2, 0.5);
    for (int i = 0, n = s.dice.whole(1, 3); i < n; ++i)
        tree(s, s.dice.between(0, s.w), floor + 4, s.dice.between(34, 50));
    s.sign(s.dice.between(10, s.w - 150), 8, 140, 14, s.c("dark"), name);
}

void stadium(Sketch& s, bool dome) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y, "leaf2");
    const double sw = s.dice.between(180, 260);
    // The domed form serves the "pavilion" subject and the open one "stadium". The seven lines on
    // the dome meet at 0.3 of its width, which is the height of its arc, so a change to one has to
    // be made to the other.
    if (dome) {
        s.path("M" + svg_number(f.centre - sw / 2) + ' ' + svg_number(f.ground_y) + " a" +
                   svg_number(sw / 2) + ' ' + svg_number(sw * 0.3) + " 0 0 1 " + svg_number(sw) +
                   " 0 Z",
               s.c("light"));
        for (int i = 1; i < 8; ++i)
            s.line(f.centre - sw / 2 + i * sw / 8, f.ground_y, f.centre, f.ground_y - sw * 0.3,
                   s.c("dark"), 0.8);
    } else {
        s.path("M" + svg_number(f.centre - sw / 2) + ' ' + svg_number(f.ground_y) + " L" +
                   svg_number(f.centre - sw / 2 + 14) + ' ' + svg_number(f.ground_y - 60) + " Q" +
                   svg_number(f.centre) + ' ' + svg_number(f.ground_y - 80) + ' ' +
                   svg_number(f.centre + sw / 2 - 14) + ' ' + svg_number(f.ground_y - 60) + " L" +
                   svg_number(f.centre + sw / 2) + ' ' + svg_number(f.ground_y) + " Z",
               s.c("wall2"));
        for (int r = 0; r < 3; ++r)
            s.rect(f.centre - sw / 2 + 20, f.ground_y - 52 + r * 14, sw - 40, 4, s.c("accent2"),
                   0.8);
        // The masts stand 6 outside both ends of the stand, with lamps that stay at least half
        // visible in a look with little glow.
        for (const double x : {f.centre - sw / 2 - 6, f.centre + sw / 2 + 6}) {
            s.rect(x - 1.5, f.ground_y - 110, 3, 110, s.c("dark"));
            s.rect(x - 10, f.ground_y - 118, 20, 10, s.c("glow"), std::max(0.5, s.glow()));
        }
    }
    people(s, 10, s.w - 10, s.h - 2, 22, 6);
}

void shop(Sketch& s, std::string_view name, std::string_view goods) {
    const double floor = s.h * s.dice.between(0.72, 0.92);
    ground(s, floor);
    const double fw = s.dice.between(150, 230), x = s.dice.between(0, s.w - fw);
    houses_row(s, -10, x, floor, 80, 130);
    houses_row(s, x + fw, s.w + 10, floor, 80, 130);
    // Heights on this front are counted up from the floor: upper windows 124 to 80, board 78 to
    // 63, awning 62 to 52, display window 48 to 8, and the door from 48 down to the floor.
    s.rect(x, floor - 130, fw, 130, s.c("wall3"));
    windows(s, x + 6, floor - 124, fw - 12, 44, std::max(2, static_cast<int>(fw / 34)), 1);
    s.sign(x + 8, floor - 78, fw - 16, 15, s.c("dark"), name);
    if (s.dice.chance(0.6))
        awning(s, x + 2, floor - 62, fw - 4, 10);
    const double win_top = floor - 48, win_w = fw * 0.62;
    s.rect(x + 8, win_top, win_w, 40, s.c("glass"), 0.75);
    // The door gets what the display window leaves: of the front's width, 8 are kept free at each
    // side and 6 between the two, which makes the 22.
    s.rect(x + 14 + win_w, win_top, fw - win_w - 22, 48, s.c("dark"));
    const int items = s.dice.whole(3, 6);
    for (int i = 0; i < items; ++i) {
        // Every kind of goods is drawn in a slot from ix to ix + iw and rises from iy, 30 below
        // the window's top. With fw 200 and four items a slot is 28 wide and the goods 24.
        const double ix = x + 14 + i * (win_w - 12) / items, iy = win_top + 30;
        const double iw = (win_w - 12) / items - 4;
        // The text of `goods` picks the shape. A word without a branch here, such as "fruit", ends
        // in the last one and becomes round pieces.
        if (goods == "hats") {
            s.ellipse(ix + iw / 2, iy, iw / 2, 3, s.c(i % 2 ? "dark" : "cloth"));
            s.rect(ix + iw * 0.2, iy - 12, iw * 0.6, 12, s.c(i % 2 ? "dark" : "cloth"), 1, 3);
        } else if (goods == "books") {
            for (int b = 0; b < 4; ++b)
                s.rect(ix + b * iw / 4, iy - 18, iw / 4 - 1, 18, s.c(b % 2 ? "accent2" : "cloth2"));
        } else if (goods == "tins") {
            // Three tins on top of each other, 6 high at a spacing of 7, which leaves a line of 1
            // between them.
            for (int b = 0; b < 3; ++b)
                s.rect(ix, iy - 6 - b * 7, iw, 6, s.c(b % 2 ? "accent" : "water_hi"), 1, 2);
        } else if (goods == "pots") {
            // The steps 0.3, 0.4 and 0.3 of the width add up to the whole slot, and the 20 up and
            // 20 down cancel, so the pot closes along a level foot.
            s.path("M" + svg_number(ix) + ' ' + svg_number(iy) + " q" + svg_number(-4) + " -14 " +
                       svg_number(iw * 0.3) + " -20 h" + svg_number(iw * 0.4) + " q" +
                       svg_number(iw * 0.3 + 4) + " 6 " + svg_number(iw * 0.3) + " 20 Z",
                   s.c(i % 2 ? "accent2" : "wall2"));
        } else if (goods == "boards") {
            s.ellipse(ix + iw / 2, iy - 14, iw / 4, 16, s.c(i % 2 ? "accent" : "cloth"));
        } else if (goods == "gloves") {
            s.rect(ix + iw * 0.2, iy - 16, iw * 0.5, 16, s.c(i % 2 ? "wood" : "cloth2"), 1, 4);
            s.rect(ix + iw * 0.7, iy - 12, iw * 0.15, 7, s.c(i % 2 ? "wood" : "cloth2"), 1, 2);
        } else if (goods == "baskets") {
            // The bottom is 6 narrower than the rim, 3 at each side. The handle drawn next starts
            // and ends 2 inside the rim.
            s.path("M" + svg_number(ix) + ' ' + svg_number(iy - 12) + " h" + svg_number(iw) +
                       " l-3 12 h" + svg_number(-iw + 6) + " Z",
                   s.c("wood"));
            s.stroke("M" + svg_number(ix + 2) + ' ' + svg_number(iy - 12) + " q" +
                         svg_number(iw / 2 - 2) + " -14 " + svg_number(iw - 4) + " 0",
                     s.c("wood"), 1.5);
        } else {
            s.circle(ix + iw / 2, iy - 6, iw * 0.3, s.c(i % 3 ? "leaf" : "accent"));
        }
    }
    people(s, 10, s.w - 10, s.h - 2, 30, 2);
}

void mall(Sketch& s, std::string_view name) {
    const Frame f = frame_of(s);
    ground(s, f.ground_y, "ground2");
    const double bw = s.dice.between(200, 280), bh = s.dice.between(70, 110);
    const double x = f.centre - bw / 2;
    s.rect(x, f.ground_y - bh, bw, bh, s.c("light"));
    const int columns = s.dice.whole(6, 12), rows = s.dice.whole(2, 4);
    // The grid starts 22 below the roof, under the board that ends at 18, and uses the height less
    // 30, so it ends 8 above the ground.
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col)
            s.rect(x + 4 + col * (bw - 8) / columns, f.ground_y - bh + 22 + r * (bh - 30) / rows,
                   (bw - 8) / columns - 3, (bh - 30) / rows - 3, s.c("glass"), 0.85);
    s.sign(x + bw * 0.2, f.ground_y - bh + 4, bw * 0.6, 14, s.c("accent"), name);
    for (int i = 0, n = s.dice.whole(2, 6); i < n; ++i)
        s.rect(s.dice.between(0, s.w - 30), s.h - s.dice.between(4, 14), 26, 10,
               s.c(i % 2 ? "accent2" : "cloth"), 1, 3);
    people(s, 10, s.w - 10, s.h - 2, 26, 5);
}

void market(Sketch& s, std::string_view name, bool fish) {
    const double floor = s.h * s.dice.between(0.5, 0.75);
    if (s.dice.chance(0.5)) {
        // Half of the markets are a hall: a back wall and a scalloped ceiling of arcs 60 wide,
        // painted over the sky. The rest stay open to it.
        s.rect(-10, -10, s.w + 20, floor + 10, s.mixed("wall", "dark", 0.3));
        for (double x = -10; x < s.w; x += 60)
            s.path("M" + svg_number(x) + " 0 Q" + svg_number(x + 30) + " 30 " + svg_number(x + 60) +
                       " 0 V-10 H" + svg_number(x) + " Z",
                   s.c("dark"));
    }
    ground(s, floor, "ground2");
    const int stalls = s.dice.whole(1, 5);
    const double sw = (s.w - 20) / stalls;
    for (int i = 0; i < stalls; ++i) {
        // Each stall rolls the height of its own awning, while the counters all stand at the same
        // height from the bottom edge.
        const double x = 10 + i * sw, top = floor - s.dice.between(20, 40);
        s.rect(x + 4, top, 2, s.h - top, s.c("dark"));
        s.rect(x + sw - 8, top, 2, s.h - top, s.c("dark"));
        awning(s, x, top, sw - 4, 12);
        s.rect(x + 2, s.h - 42, sw - 8, 18, s.c("wood"));
        // Six goods per stall, whatever its width. With five stalls in 300 a stall is 56 wide and
        // the goods are about 6.3 apart, so pieces 8 wide overlap into a heap; a single stall
        // spreads them nearly 44 apart.
        for (int k = 0; k < 6; ++k) {
            const double px = x + 8 + k * (sw - 18) / 6;
            if (fish)
                s.ellipse(px + 4, s.h - 44, 6, 2.5, s.c("water_hi"));
            else
                s.circle(px + 4, s.h - 45, 4,
                         s.c(k % 3 == 0   ? "accent"
                             : k % 3 == 1 ? "leaf"
                                          : "glow"));
        }
    }
    people(s, 10, s.w - 10, s.h - 2, 36, 4);
    s.sign(s.dice.between(10, s.w - 160), 4, 150, 14, s.c("dark"), name);
}

void rentals(Sketch& s, std::string_view name, std::string_view what) {
    if (what == "boats") {
        // The quay has no front to carry a name, so the boats get their own board at the end of
        // this function. The other kinds have theirs from named_front().
        quay(s);
    } else {
        const double floor = s.h * 0.72;
        ground(s, floor);
        named_front(s, name, 1, 2);
        for (int i = 0, n = s.dice.whole(2, 4); i < n; ++i) {
            // Vehicles 70 apart from 30 on, each moved by up to 10: four of them stand near 30,
            // 100, 170 and 240.
            const double x = 30 + i * 70 + s.dice.between(-10, 10), base = s.h - 6;
            if (what == "cars") {
                s.path("M" + svg_number(x - 26) + ' ' + svg_number(base - 8) +
                           " v-10 l10 -10 h30 l12 10 h4 v10 Z",
                       s.c(i % 2 ? "accent2" : "cloth"));
                s.circle(x - 14, base - 6, 6, s.c("dark"));
                s.circle(x + 18, base - 6, 6, s.c("dark"));
            } else {
                for (const double wx : {x - 12.0, x + 12.0}) {
                    s.circle(wx, base - 9, 9, "none");
                    // The wheel is made of two half circles, because SVG drops an arc that ends
                    // where it starts.
                    s.stroke("M" + svg_number(wx - 9) + ' ' + svg_number(base - 9) +
                                 " a9 9 0 1 0 18 0 a9 9 0 1 0 -18 0",
                             s.c("dark"), 1.8);
                }
                // The second M lifts the pen, so a single stroke draws both lines of the frame.
                // The outer ends at x - 12 and x + 12 are the middles of the wheels.
                s.stroke("M" + svg_number(x - 12) + ' ' + svg_number(base - 9) + " L" +
                             svg_number(x - 2) + ' ' + svg_number(base - 24) + " H" +
                             svg_number(x + 10) + " L" + svg_number(x + 12) + ' ' +
                             svg_number(base - 9) + " M" + svg_number(x - 2) + ' ' +
                             svg_number(base - 24) + " L" + svg_number(x + 2) + ' ' +
                             svg_number(base - 9),
                         s.c(i % 2 ? "accent2" : "cloth"), 2.2);
            }
        }
    }
    if (what == "boats")
        s.sign(s.dice.between(10, s.w - 160), 8, 150, 14, s.c("dark"), name);
}

void emergency(Sketch& s, std::string_view name, std::string_view what) {
    // Paints the complete building first; the mark that tells the service apart is laid over it.
    named_front(s, name, 2, 4);
    // Both are rolled before the branches, so the three kinds use up the same rolls. The fire
    // engine needs only x, since it stands on the bottom edge; its right end at x + 60 stays 10
    // inside the picture.
    const double x = s.dice.between(30, s.w - 70), y = s.dice.between(20, 40);
    if (what == "cross") {
        s.rect(x, y, 36, 36, s.c("light"), 1, 4);
        // Both bars are 10 by 26 and centred in the board of 36: 13 + 10 + 13 one way, 5 + 26 + 5
        // the other. The red is fixed, so the sign looks the same in any palette.
        s.rect(x + 13, y + 5, 10, 26, "#d8313a");
        s.rect(x + 5, y + 13, 26, 10, "#d8313a");
    } else if (what == "fire") {
        const double base = s.h - 4;
        s.rect(x - 10, base - 30, 70, 26, "#c8282e", 1, 3);
        s.rect(x + 40, base - 40, 20, 12, "#c8282e");
        s.circle(x + 5, base - 4, 6, s.c("dark"));
        s.circle(x + 45, base - 4, 6, s.c("dark"));
        s.line(x - 6, base - 34, x + 36, base - 44, s.c("light"), 2);
    } else {
        s.rect(x, y, 44, 16, "#24408e", 1, 2);
        // The lamp keeps an opacity of at least 0.6, so it is visible in daylight looks too.
        s.circle(x + 22, y - 6, 5, "#3a6df0", std::max(0.6, s.glow()));
    }
}

void wifi(Sketch& s, std::string_view name, std::string_view where) {
    // Chooses the backdrop by `where`; anything other than "park", "sea" and "port" gets the paved
    // square.
    if (where == "park")
        park(s, false);
    else if (where == "sea")
        beach(s, false);
    else if (where == "port") {
        const double sea = s.h * s.dice.between(0.5, 0.6);
        water(s, sea, s.h + 5);
        const double x = s.dice.between(-40, 60), hull = sea + 10;
        s.path("M" + svg_number(x) + ' ' + svg_number(hull - 30) + " H" + svg_number(x + 230) +
                   " L" + svg_number(x + 210) + ' ' + svg_number(hull + 10) + " H" +
                   svg_number(x + 14) + " Z",
               s.c("light"));
        // Each deck is 14 higher and set in by 16 at both ends: 160, 128 and 96 wide. The row of
        // windows below uses the same inset, so the two have to change together.
        for (int deck = 0; deck < 3; ++deck) {
            s.rect(x + 30 + deck * 16, hull - 46 - deck * 14, 160 - deck * 32, 16, s.c("light"));
            for (double wx = x + 36 + deck * 16; wx < x + 180 - deck * 16; wx += 9)
                s.rect(wx, hull - 42 - deck * 14, 5, 5, s.c("glass"), std::max(0.5, s.glow()));
        }
        s.rect(x + 150, hull - 100, 16, 26, s.c("accent"));
        ground(s, s.h - 24, "ground2");
    } else
        park(s, true);
    const double x = s.w * s.dice.between(0.2, 0.8), y = s.h * s.dice.between(0.25, 0.4);
    // A half-transparent dark disc under the symbol, so that its light strokes stand out from any
    // backdrop.
    s.circle(x, y, 26, s.c("dark"), 0.55);
    // Three arcs, 12, 24 and 36 wide, each starting 3 higher than the one before. Their radius of
    // 8.5 per step is more than half their width, so they are flatter than half circles, and all
    // of them stay inside the disc of radius 26.
    for (int i = 1; i <= 3; ++i)
        s.stroke("M" + svg_number(x - i * 6) + ' ' + svg_number(y + 6 - i * 3) + " a" +
                     svg_number(i * 8.5) + ' ' + svg_number(i * 8.5) + " 0 0 1 " +
                     svg_number(i * 12) + " 0",
                 s.c("light"), 2.5);
    s.circle(x, y + 8, 2.5, s.c("light"));
    s.sign(s.dice.between(10, s.w - 150), s.h - 22, 140, 14, s.c("dark"), name);
}

using Drawer = std::function<void(Sketch&, std::string_view name)>;

// Ties each subject name to its function and to a flag that is true for outdoor scenes; it is
// false for those whose walls are painted over the whole sky. Several names share one function
// with other arguments: "hotel" is named_front() with 4 to 7 floors, "guest_house" with 2 to 4.
// Functions without a name board drop the name. A new subject needs just an entry here, as the
// lookups below all read this table.
const std::map<std::string, std::pair<Drawer, bool>, std::less<>>& drawers() {
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // std::less<> comparison lets find() take a string_view without making a string of it.
    static const std::map<std::string, std::pair<Drawer, bool>, std::less<>> table{
        {"castle", {[](Sketch& s, std::string_view) { castle(s); }, true}},
        {"cathedral", {[](Sketch& s, std::string_view) { cathedral(s); }, true}},
        {"arch", {[](Sketch& s, std::string_view) { arch(s); }, true}},
        {"stone_bridge", {[](Sketch& s, std::string_view) { bridge(s, false); }, true}},
        {"cable_bridge", {[](Sketch& s, std::string_view) { bridge(s, true); }, true}},
        {"lighthouse", {[](Sketch& s, std::string_view) { lighthouse(s); }, true}},
        {"tower", {[](Sketch& s, std::string_view) { tower(s); }, true}},
        {"viewpoint", {[](Sketch& s, std::string_view) { viewpoint(s); }, true}},
        {"bandstand", {[](Sketch& s, std::string_view) { bandstand(s); }, true}},
        {"fountain", {[](Sketch& s, std::string_view) { fountain(s); }, true}},
        {"statue", {[](Sketch& s, std::string_view) { statue(s, false); }, true}},
        {"sculpture", {[](Sketch& s, std::string_view) { statue(s, true); }, true}},
        {"museum", {[](Sketch& s, std::string_view n) { columns_front(s, n); }, true}},
        {"science", {[](Sketch& s, std::string_view n) { science_dome(s, n); }, true}},
        {"ruins", {[](Sketch& s, std::string_view) { ruins(s); }, true}},
        {"gallery", {[](Sketch& s, std::string_view n) { gallery(s, n, false); }, true}},
        {"gallery_inside", {[](Sketch& s, std::string_view n) { gallery(s, n, true); }, false}},
        {"park", {[](Sketch& s, std::string_view) { park(s, false); }, true}},
        {"square", {[](Sketch& s, std::string_view) { park(s, true); }, true}},
        {"street", {[](Sketch& s, std::string_view) { street(s); }, true}},
        {"quay", {[](Sketch& s, std::string_view) { quay(s); }, true}},
        {"beach", {[](Sketch& s, std::string_view) { beach(s, false); }, true}},
        {"beach_club", {[](Sketch& s, std::string_view) { beach(s, true); }, true}},
        {"cellar", {[](Sketch& s, std::string_view n) { cellar(s, n); }, false}},
        {"cafe", {[](Sketch& s, std::string_view n) { cafe_terrace(s, n); }, true}},
        {"pastry", {[](Sketch& s, std::string_view n) { pastry(s, n, false); }, false}},
        {"ice_cream", {[](Sketch& s, std::string_view n) { ice_cream_cart(s, n); }, true}},
        {"tea_house", {[](Sketch& s, std::string_view n) { tea_house(s, n); }, true}},
        {"restaurant", {[](Sketch& s, std::string_view n) { dining(s, n, "plain"); }, false}},
        {"seafood", {[](Sketch& s, std::string_view n) { dining(s, n, "fish"); }, false}},
        {"grill", {[](Sketch& s, std::string_view n) { dining(s, n, "grill"); }, false}},
        {"pizzeria", {[](Sketch& s, std::string_view n) { dining(s, n, "pizza"); }, false}},
        {"sushi", {[](Sketch& s, std::string_view n) { dining(s, n, "sushi"); }, false}},
        {"beer_hall", {[](Sketch& s, std::string_view n) { dining(s, n, "beer"); }, false}},
        {"fado", {[](Sketch& s, std::string_view n) { fado(s, n); }, false}},
        {"hotel", {[](Sketch& s, std::string_view n) { named_front(s, n, 4, 7); }, true}},
        {"guest_house", {[](Sketch& s, std::string_view n) { named_front(s, n, 2, 4); }, true}},
        {"bar", {[](Sketch& s, std::string_view n) { bar(s, n, false); }, false}},
        {"club", {[](Sketch& s, std::string_view n) { bar(s, n, true); }, false}},
        {"theatre", {[](Sketch& s, std::string_view n) { theatre(s, n, false); }, true}},
        {"concert_hall", {[](Sketch& s, std::string_view n) { theatre(s, n, true); }, true}},
        {"spa", {[](Sketch& s, std::string_view n) { spa(s, n); }, false}},
        {"stadium", {[](Sketch& s, std::string_view) { stadium(s, false); }, true}},
        {"pavilion", {[](Sketch& s, std::string_view) { stadium(s, true); }, true}},
        {"mall", {[](Sketch& s, std::string_view n) { mall(s, n); }, true}},
        {"market", {[](Sketch& s, std::string_view n) { market(s, n, false); }, true}},
        {"fish_market", {[](Sketch& s, std::string_view n) { market(s, n, true); }, true}},
        {"hat_shop", {[](Sketch& s, std::string_view n) { shop(s, n, "hats"); }, true}},
        {"glove_shop", {[](Sketch& s, std::string_view n) { shop(s, n, "gloves"); }, true}},
        {"cannery", {[](Sketch& s, std::string_view n) { shop(s, n, "tins"); }, true}},
        {"bookshop", {[](Sketch& s, std::string_view n) { shop(s, n, "books"); }, true}},
        {"ceramics", {[](Sketch& s, std::string_view n) { shop(s, n, "pots"); }, true}},
        {"surf_shop", {[](Sketch& s, std::string_view n) { shop(s, n, "boards"); }, true}},
        {"basket_shop", {[](Sketch& s, std::string_view n) { shop(s, n, "baskets"); }, true}},
        {"grocer", {[](Sketch& s, std::string_view n) { shop(s, n, "fruit"); }, true}},
        {"bike_rental", {[](Sketch& s, std::string_view n) { rentals(s, n, "bikes"); }, true}},
        {"boat_hire", {[](Sketch& s, std::string_view n) { rentals(s, n, "boats"); }, true}},
        {"car_rental", {[](Sketch& s, std::string_view n) { rentals(s, n, "cars"); }, true}},
        {"hospital", {[](Sketch& s, std::string_view n) { emergency(s, n, "cross"); }, true}},
        {"police", {[](Sketch& s, std::string_view n) { emergency(s, n, "police"); }, true}},
        {"firefighters", {[](Sketch& s, std::string_view n) { emergency(s, n, "fire"); }, true}},
        {"wifi_square", {[](Sketch& s, std::string_view n) { wifi(s, n, "square"); }, true}},
        {"wifi_park", {[](Sketch& s, std::string_view n) { wifi(s, n, "park"); }, true}},
        {"wifi_sea", {[](Sketch& s, std::string_view n) { wifi(s, n, "sea"); }, true}},
        {"wifi_port", {[](Sketch& s, std::string_view n) { wifi(s, n, "port"); }, true}},
    };
    return table;
}

} // namespace

const std::vector<std::string>& known_subjects() {
    // Copied once from the table on the first call. The map keeps its keys in order, so the names
    // come out sorted, without duplicates.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, entry] : drawers())
            all.push_back(name);
        return all;
    }();
    return names;
}

bool subject_is_outdoor(std::string_view subject) {
    const auto found = drawers().find(subject);
    // A subject that isn't in the table counts as outdoor and raises no error here; draw_subject
    // is the one that refuses it.
    return found == drawers().end() || found->second.second;
}

SubjectDrawing draw_subject(std::string_view subject, Dice& dice, const Vars& look,
                            std::string_view name, double width, double height) {
    const auto found = drawers().find(subject);
    // Checked before the sketch is made, so an unknown subject throws without having used up a
    // single roll of the caller's dice.
    if (found == drawers().end())
        throw std::runtime_error("no scene piece draws the subject \"" + std::string(subject) +
                                 '"');
    Sketch sketch(dice, look, width, height);
    found->second.first(sketch, name);
    // The sketch is done with after this, so its labels can be moved out and not copied; svg()
    // doesn't read them.
    return {sketch.svg(), std::move(sketch.labels), found->second.second};
}

} // namespace tools::art
