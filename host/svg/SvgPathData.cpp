/*
 * Converts between SVG path data and anchor-and-handle nodes, and builds the node lists of
 * ellipses and rounded rectangles. Parsing runs one Parser over a ValueScanner: Run reads command
 * letters, Execute reads each command's arguments and turns lines, quadratic curves and arcs into
 * nodes through Line and Curve, and AddNode enforces the per-subpath and total node limits. The
 * first failure stops the loop. EllipseSubpath and RoundedRectSubpath share OnEllipse, so their
 * quarter curves use the handle length of a quarter-turn arc. WritePathData goes the other way,
 * writing M, L, C and Z in a form ParsePathData reads back.
 */
#include "SvgPathData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "SvgSyntax.h"

namespace standin::svg {

namespace {

// Degree elevation of a quadratic: each cubic handle lies two thirds of the way from an end point
// to the quadratic's control point.
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kDegreesPerHalfTurn = 180.0;
// An arc is drawn in pieces of at most a quarter turn, each one cubic curve.
constexpr double kArcPieceRadians = std::numbers::pi / 2;
constexpr double kArcPieceSlack = 1e-9;
constexpr double kHandleLengthFactor = 4.0 / 3.0;

UserPoint operator+(UserPoint a, UserPoint b) {
    return {a.x + b.x, a.y + b.y};
}
UserPoint operator-(UserPoint a, UserPoint b) {
    return {a.x - b.x, a.y - b.y};
}
UserPoint operator*(double factor, UserPoint point) {
    return {factor * point.x, factor * point.y};
}

// The handles of a cubic curve that draws an arc of the angle, per radius.
double ArcHandle(double radians) {
    // For a quarter turn this is 4/3 · tan(pi / 8) ≈ 0.5523 of the radius; a handle of that length
    // along the tangent makes the cubic meet the circle at both ends and midway.
    return kHandleLengthFactor * std::tan(radians / 4);
}

// The axes from an ellipse's centre to the anchors of its quarter curves, in
// the order SVG draws them.
constexpr std::array<UserPoint, 4> kQuarterAxes = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// The anchor on an ellipse along one of the axes, and the handle of the
// quarter curves there: what is added to the anchor going on, subtracted
// coming in.
struct QuarterPoint {
    UserPoint anchor;
    UserPoint handle;
};
// The handle is the ellipse's tangent at the axis, scaled by the quarter-turn factor. For axis (1,
// 0) the anchor is (cx + rx, cy) and the handle (0, 0.5523 · ry), pointing towards the next axis
// (0, 1).
QuarterPoint OnEllipse(UserPoint centre, double rx, double ry, UserPoint axis) {
    const double handle = ArcHandle(kArcPieceRadians);
    return {{centre.x + rx * axis.x, centre.y + ry * axis.y},
            {-handle * rx * axis.y, handle * ry * axis.x}};
}

// The signed angle from u to v in (-pi, pi]: atan2 of their cross and dot products, positive when
// turning from u towards v goes from +x towards +y.
double VectorAngle(UserPoint u, UserPoint v) {
    return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
}

// Holds the state of a single parse: the scanner position, the subpaths built so far, the current
// point and subpath start, the last control point for S and T, the previous command and the first
// error. One Parser serves one Run.
class Parser {
public:
    Parser(std::string_view data, std::size_t maxSubpathNodes, std::size_t maxNodes)
        : scanner_(data), maxSubpathNodes_(maxSubpathNodes), maxNodes_(maxNodes) {}

    // A letter switches the command, and numbers without a letter repeat the current one, so "L 1
    // 2 3 4" draws two lines. A number before any command or after a Z fails. On failure no
    // subpaths are returned, only the reason and the scanner's offset.
    PathData Run() {
        char command = 0;
        while (error_.empty() && !scanner_.AtEnd()) {
            const char letter = scanner_.Command();
            if (letter != 0) {
                command = letter;
            } else if (command == 0 || command == 'Z' || command == 'z') {
                Fail("a number where a command belongs");
                break;
            }
            Execute(command);
            // Coordinates after a move are lines.
            if (command == 'M') {
                command = 'L';
            } else if (command == 'm') {
                command = 'l';
            }
            scanner_.SkipSeparator();
        }
        if (!error_.empty()) {
            return {{}, "path data at offset " + std::to_string(scanner_.Offset()) + ": " + error_};
        }
        return {std::move(subpaths_), {}};
    }

private:
    // Only the first reason is kept, so knock-on failures later in the same command cannot replace
    // it.
    void Fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
        }
    }

    // The scanner yields a float, so every value passes through single precision before the
    // arithmetic here, which is done in doubles.
    std::optional<double> Number() {
        scanner_.SkipSeparator();
        const std::optional<float> value = scanner_.Number();
        if (!value) {
            Fail("a number missing or out of range");
        }
        return value;
    }

    std::optional<bool> Flag() {
        scanner_.SkipSeparator();
        const std::optional<bool> value = scanner_.Flag();
        if (!value) {
            Fail("an arc flag missing");
        }
        return value;
    }

    // A point, relative to the current one when the command is lower case.
    std::optional<UserPoint> Point(bool relative) {
        const std::optional<double> x = Number();
        // y is read only after x succeeded, so a missing number records a single failure.
        const std::optional<double> y = x ? Number() : std::nullopt;
        if (!y) {
            return std::nullopt;
        }
        const UserPoint point{*x, *y};
        return relative ? current_ + point : point;
    }

    // The limits are checked before the push: with maxSubpathNodes 4, the fifth node of a subpath
    // fails. The message names the subpath limit when that one is hit, otherwise the total. Each
    // node added moves the current point to its anchor.
    void AddNode(const UserNode& node) {
        Subpath& subpath = subpaths_.back();
        if (subpath.nodes.size() == maxSubpathNodes_ || nodes_ == maxNodes_) {
            Fail("more than " +
                 std::to_string(subpath.nodes.size() == maxSubpathNodes_ ? maxSubpathNodes_
                                                                         : maxNodes_) +
                 " segments");
            return;
        }
        subpath.nodes.push_back(node);
        ++nodes_;
        current_ = node.anchor;
    }

    // Starts a new subpath with a node whose handles lie on its anchor; the point also becomes the
    // start that Z returns to.
    void Move(UserPoint point) {
        subpaths_.emplace_back();
        AddNode({point, point, point});
        start_ = point;
    }

    // A drawing command after a closing one starts a new subpath at the
    // closed one's start.
    bool Drawing() {
        if (subpaths_.empty()) {
            Fail("drawing before the first move");
            return false;
        }
        if (subpaths_.back().closed) {
            Move(start_);
        }
        // Move's AddNode may have hit a limit, and the command must then stop before it touches
        // the new subpath.
        return error_.empty();
    }

    void Line(UserPoint point) {
        AddNode({point, point, point});
        curved_ = false;
    }

    // The first control becomes the previous node's out handle and the second the new node's in
    // handle. This relies on Drawing having left a subpath with at least one node.
    void Curve(UserPoint control1, UserPoint control2, UserPoint point) {
        subpaths_.back().nodes.back().out = control1;
        AddNode({point, control2, point});
        curved_ = true;
    }

    // When the last curve ends on the first anchor the two nodes are one point: M0 0 C 1 1 2 1 0 0
    // Z leaves a single node whose in handle is (2, 1) and out handle (1, 1). After a line the
    // repeated node is kept.
    void Close() {
        Subpath& subpath = subpaths_.back();
        if (curved_ && subpath.nodes.size() >= 2 &&
            subpath.nodes.back().anchor == subpath.nodes.front().anchor) {
            subpath.nodes.front().in = subpath.nodes.back().in;
            subpath.nodes.pop_back();
            --nodes_;
        }
        subpath.closed = true;
        // Z makes the start the current point, so relative coordinates after it measure from
        // there.
        current_ = start_;
        curved_ = false;
    }

    // Converts the endpoint form to a centre and angles in the ellipse's unrotated frame, then
    // draws the sweep as cubic pieces of at most a quarter turn each.
    void Arc(double rx, double ry, double degrees, bool large, bool sweep, UserPoint end) {
        const UserPoint begin = current_;
        // An arc to its own start draws nothing, and one with a zero radius is drawn as a straight
        // line.
        if (begin == end) {
            return;
        }
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) {
            Line(end);
            return;
        }
        const double phi = degrees * std::numbers::pi / kDegreesPerHalfTurn;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const UserPoint half = 0.5 * (begin - end);
        const UserPoint p{cosPhi * half.x + sinPhi * half.y, -sinPhi * half.x + cosPhi * half.y};
        const double lambda = (p.x * p.x) / (rx * rx) + (p.y * p.y) / (ry * ry);
        // Radii too small to reach the end are scaled up until they just do: from (0, 0) to (10,
        // 0) with rx = ry = 1 and no rotation, p = (-5, 0) and lambda = 25, so both radii become
        // 5, the numerator below is 0 and the centre is the midpoint (5, 0).
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * p.y * p.y - ry * ry * p.x * p.x;
        const double denominator = rx * rx * p.y * p.y + ry * ry * p.x * p.x;
        // max(0, …) keeps rounding after the scaling from giving the square root a negative
        // argument; the sign chooses which of the two possible centres the large-arc and sweep
        // flags ask for.
        const double root =
            (large == sweep ? -1.0 : 1.0) * std::sqrt(std::max(0.0, numerator / denominator));
        const UserPoint centreRotated{root * rx * p.y / ry, -root * ry * p.x / rx};
        const UserPoint middle = 0.5 * (begin + end);
        const UserPoint centre{cosPhi * centreRotated.x - sinPhi * centreRotated.y + middle.x,
                               sinPhi * centreRotated.x + cosPhi * centreRotated.y + middle.y};
        const UserPoint u{(p.x - centreRotated.x) / rx, (p.y - centreRotated.y) / ry};
        const UserPoint v{(-p.x - centreRotated.x) / rx, (-p.y - centreRotated.y) / ry};
        const double theta = VectorAngle({1, 0}, u);
        // The sweep is forced into the direction the sweep flag gives: negative without it,
        // positive with it.
        double sweepAngle = VectorAngle(u, v);
        if (!sweep && sweepAngle > 0) {
            sweepAngle -= 2 * std::numbers::pi;
        } else if (sweep && sweepAngle < 0) {
            sweepAngle += 2 * std::numbers::pi;
        }
        // Extreme or degenerate input can make these non-finite; failing here keeps NaN out of the
        // nodes.
        if (!std::isfinite(theta) || !std::isfinite(sweepAngle) || !std::isfinite(centre.x) ||
            !std::isfinite(centre.y)) {
            Fail("an arc out of range");
            return;
        }
        // A sweep of 3pi/2 gives three pieces of pi/2; a tiny sweep still gives one.
        const int pieces = std::max(
            1,
            static_cast<int>(std::ceil(std::abs(sweepAngle) / kArcPieceRadians - kArcPieceSlack)));
        const double step = sweepAngle / pieces;
        const double handle = ArcHandle(step);
        const auto at = [&](double angle) {
            return UserPoint{
                centre.x + rx * cosPhi * std::cos(angle) - ry * sinPhi * std::sin(angle),
                centre.y + rx * sinPhi * std::cos(angle) + ry * cosPhi * std::sin(angle)};
        };
        const auto tangent = [&](double angle) {
            return UserPoint{-rx * cosPhi * std::sin(angle) - ry * sinPhi * std::cos(angle),
                             -rx * sinPhi * std::sin(angle) + ry * cosPhi * std::cos(angle)};
        };
        // The loop also ends when AddNode hits a limit. Each piece starts from current_, the
        // previous piece's end.
        for (int i = 0; i < pieces && error_.empty(); ++i) {
            const double from = theta + i * step;
            const double to = from + step;
            // The last piece ends exactly on the requested end point rather than on a computed
            // one, so rounding cannot shift where the next command starts.
            const UserPoint pieceEnd = i + 1 == pieces ? end : at(to);
            Curve(current_ + handle * tangent(from), pieceEnd - handle * tangent(to), pieceEnd);
        }
    }

    // Dispatches on the upper-case letter; the relative forms add current_ inside Point. previous_
    // is set after every command, for the S and T reflection.
    void Execute(char command) {
        const bool relative = command >= 'a' && command <= 'z';
        const char upper = relative ? static_cast<char>(command - 'a' + 'A') : command;
        if (upper == 'M') {
            // A move needs no open subpath; a relative m is taken from the current point, which is
            // (0, 0) at the start.
            if (const std::optional<UserPoint> point = Point(relative)) {
                Move(*point);
                curved_ = false;
            }
            previous_ = upper;
            return;
        }
        if (!Drawing()) {
            return;
        }
        // Read after Drawing, which may have restarted a closed subpath at its start, so H, V and
        // the smooth curves measure from there.
        const UserPoint current = current_;
        switch (upper) {
            case 'Z':
                Close();
                break;
            case 'L':
                if (const std::optional<UserPoint> point = Point(relative)) {
                    Line(*point);
                }
                break;
            case 'H':
            case 'V':
                if (const std::optional<double> value = Number()) {
                    // H changes only x and V only y: from (3, 4), h 2 draws to (5, 4) and V 7
                    // draws to (3, 7).
                    const double base = upper == 'H' ? current.x : current.y;
                    const double coordinate = relative ? base + *value : *value;
                    Line(upper == 'H' ? UserPoint{coordinate, current.y}
                                      : UserPoint{current.x, coordinate});
                }
                break;
            case 'C':
            case 'S': {
                const bool smooth = upper == 'S';
                // The first control of S mirrors the previous C or S curve's second control
                // through the current point; after any other command it is the current point
                // itself. From (10, 0) with previous control (8, 2) it is (12, -2).
                const UserPoint reflected =
                    previous_ == 'C' || previous_ == 'S' ? current + (current - control_) : current;
                const std::optional<UserPoint> control1 =
                    smooth ? std::optional(reflected) : Point(relative);
                const std::optional<UserPoint> control2 = control1 ? Point(relative) : std::nullopt;
                const std::optional<UserPoint> end = control2 ? Point(relative) : std::nullopt;
                if (end) {
                    Curve(*control1, *control2, *end);
                    control_ = *control2;
                }
                break;
            }
            case 'Q':
            case 'T': {
                const bool smooth = upper == 'T';
                // For T the mirrored point is the previous Q or T control, which control_ holds
                // for quadratics rather than a cubic handle.
                const UserPoint reflected =
                    previous_ == 'Q' || previous_ == 'T' ? current + (current - control_) : current;
                const std::optional<UserPoint> control =
                    smooth ? std::optional(reflected) : Point(relative);
                const std::optional<UserPoint> end = control ? Point(relative) : std::nullopt;
                if (end) {
                    // From (0, 0) with control (3, 3) to (6, 0), the cubic's handles are (2, 2)
                    // and (4, 2).
                    Curve(current + kTwoThirds * (*control - current),
                          *end + kTwoThirds * (*control - *end), *end);
                    control_ = *control;
                }
                break;
            }
            case 'A': {
                // The arguments are read in order, each only after the one before succeeded, so
                // the first missing one is the one reported.
                const std::optional<double> rx = Number();
                const std::optional<double> ry = rx ? Number() : std::nullopt;
                const std::optional<double> rotation = ry ? Number() : std::nullopt;
                const std::optional<bool> large = rotation ? Flag() : std::nullopt;
                const std::optional<bool> sweep = large ? Flag() : std::nullopt;
                const std::optional<UserPoint> end = sweep ? Point(relative) : std::nullopt;
                if (end) {
                    Arc(*rx, *ry, *rotation, *large, *sweep, *end);
                }
                break;
            }
            default:
                Fail(std::string("the unknown command '") + command + "'");
                break;
        }
        previous_ = upper;
    }

    ValueScanner scanner_;
    std::size_t maxSubpathNodes_;
    std::size_t maxNodes_;
    // Nodes across all subpaths, checked against maxNodes.
    std::size_t nodes_ = 0;
    std::vector<Subpath> subpaths_;
    UserPoint current_{0, 0};
    UserPoint start_{0, 0};
    UserPoint control_{0, 0};  // of the last curve, for the smooth ones
    // The upper-case letter of the previous command, 0 before the first.
    char previous_ = 0;
    bool curved_ = false;  // the last node ended a curve
    std::string error_;
};

// Every number follows a blank, so numbers are separated whatever their sign or decimal point.
void AppendPoint(std::string& data, host::RealPoint point) {
    data += ' ';
    data += FormatNumber(point.h);
    data += ' ';
    data += FormatNumber(point.v);
}

// The command that draws from one segment to the next.
void AppendStep(std::string& data, const host::PathSegment& from, const host::PathSegment& to) {
    // A line only when both handles between the two anchors lie on their anchors; otherwise a
    // curve carrying both handles.
    if (from.out == from.anchor && to.in == to.anchor) {
        data += " L";
    } else {
        data += " C";
        AppendPoint(data, from.out);
        AppendPoint(data, to.in);
    }
    AppendPoint(data, to.anchor);
}

}  // namespace

// Each call parses with a fresh Parser, so nothing carries over from one path to the next.
PathData ParsePathData(std::string_view data, std::size_t maxSubpathNodes, std::size_t maxNodes) {
    return Parser(data, maxSubpathNodes, maxNodes).Run();
}

Subpath EllipseSubpath(double cx, double cy, double rx, double ry) {
    // Each node's in handle is its anchor minus the quarter handle and its out handle its anchor
    // plus it, so the curve is smooth through every anchor.
    Subpath subpath{{}, true};
    for (const UserPoint axis : kQuarterAxes) {
        const QuarterPoint point = OnEllipse({cx, cy}, rx, ry, axis);
        subpath.nodes.push_back(
            {point.anchor, point.anchor - point.handle, point.anchor + point.handle});
    }
    return subpath;
}

Subpath RoundedRectSubpath(double x, double y, double width, double height, double rx, double ry) {
    // The corners' centres from the top left, clockwise as drawn; the sides
    // from the top, each from one corner to the next, along the axis that
    // points out of it. A side of no length is one anchor.
    const std::array<UserPoint, 4> corners = {{{x + rx, y + ry},
                                               {x + width - rx, y + ry},
                                               {x + width - rx, y + height - ry},
                                               {x + rx, y + height - ry}}};
    Subpath subpath{{}, true};
    for (std::size_t side = 0; side < corners.size(); ++side) {
        // The axis pointing out of a side is the one before the side's index: side 0, the top,
        // uses (0, -1) and side 1, the right, uses (1, 0). The top side then starts at (x + rx, y)
        // with handle (0.5523 · rx, 0) along the side.
        const UserPoint out = kQuarterAxes[(side + kQuarterAxes.size() - 1) % kQuarterAxes.size()];
        const QuarterPoint start = OnEllipse(corners[side], rx, ry, out);
        const QuarterPoint end = OnEllipse(corners[(side + 1) % corners.size()], rx, ry, out);
        // When rx is half the width, the top side's two anchors coincide and become one node
        // carrying the handles of both arcs.
        if (start.anchor == end.anchor) {
            subpath.nodes.push_back(
                {start.anchor, start.anchor - start.handle, end.anchor + end.handle});
        } else {
            subpath.nodes.push_back({start.anchor, start.anchor - start.handle, start.anchor});
            subpath.nodes.push_back({end.anchor, end.anchor, end.anchor + end.handle});
        }
    }
    return subpath;
}

std::string WritePathData(std::span<const host::PathSegment> segments, bool closed) {
    std::string data;
    if (segments.empty()) {
        return data;
    }
    data += "M";
    AppendPoint(data, segments.front().anchor);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        AppendStep(data, segments[i - 1], segments[i]);
    }
    if (closed) {
        const host::PathSegment& last = segments.back();
        const host::PathSegment& first = segments.front();
        // The closing curve is also written when the last anchor repeats the first: Close then
        // merges that added curve's end into the first node, and the written last segment stays.
        // Without it, after a curve the last segment itself would be merged away.
        const bool curved = !(last.out == last.anchor && first.in == first.anchor);
        if (curved || (segments.size() >= 2 && last.anchor == first.anchor)) {
            data += " C";
            AppendPoint(data, last.out);
            AppendPoint(data, first.in);
            AppendPoint(data, first.anchor);
        }
        data += " Z";
    }
    return data;
}

}  // namespace standin::svg
