// SECColorMath.cpp - colour arithmetic of the frame library: blending, lightening, contrast
// on the weighted lightness scale, HSL adjustment and the 0..240 HLS conversion.
#include "SECDrawStyle.h"

#include <algorithm>
#include <cmath>

namespace {

// Channel weights of the lightness scale; white lies at 440.85 from black.
const double kWr = 0.764706, kWg = 1.52941, kWb = 0.254902;

int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

double Lightness(COLORREF cr) { return ColorDistance(cr, RGB(0, 0, 0)); }

// The distance a background demands: dark backgrounds demand up to twice as much.
double RequiredDistance(double dBackgroundL, double dDistance) {
  // The factor falls evenly from 2 on black to 1 at lightness 220; a background of 110 demands 1.5
  // times the distance.
  return dBackgroundL < 220 ? dDistance * (2 - dBackgroundL / 220) : dDistance;
}

// A colour with its channels weighted, so that plain vector length equals Lightness. White is
// about (195, 390, 65).
struct Vec3 {
  double x, y, z;
};
Vec3 operator*(const Vec3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Mirrors the weighted colour box so that black and white change places. Applying it twice gives
// the colour back.
Vec3 Invert(const Vec3& a) { return {195 - a.x, 390 - a.y, 65 - a.z}; }
Vec3 Weighted(COLORREF cr) { return {kWr * GetRValue(cr), kWg * GetGValue(cr), kWb * GetBValue(cr)}; }

// t is a fraction of the hue circle and wraps once at either end. The channel climbs from p to q
// over the first sixth, holds q to one half, falls back by two thirds and then stays at p.
float HueToChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (6 * t < 1) return p + (q - p) * 6 * t;
  if (2 * t < 1) return q;
  if (3 * t < 2) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

// A positive a covers that part of the way to 1, a negative one shrinks x towards 0: from 0.4, a =
// 0.5 gives 0.7 and a = -0.5 gives 0.2.
float Move(float x, float a) {
  float r = a > 0 ? x + a * (1 - x) : (1 + a) * x;
  return r < 0 ? 0 : (r > 1 ? 1 : r);
}

}  // namespace

COLORREF BlendColors(COLORREF crFirst, COLORREF crSecond, int nWeight) {
  const int w = (BYTE)nWeight;
  // Weights below 100 are hundredths, the others thousandths: 99 takes 99 percent of the first
  // colour, 100 takes 10 percent.
  const int scale = w < 100 ? 100 : 1000;
  auto mix = [&](int a, int b) { return (a * w + b * (scale - w) + scale / 2) / scale; };
  return RGB(mix(GetRValue(crFirst), GetRValue(crSecond)), mix(GetGValue(crFirst), GetGValue(crSecond)),
             mix(GetBValue(crFirst), GetBValue(crSecond)));
}

COLORREF LightenColor(COLORREF cr, int nAmount) {
  const int a = (BYTE)nAmount;
  // Channels stop at 255: 240 + 32 does not wrap round.
  auto up = [&](int c) { return c + a >= 256 ? 255 : c + a; };
  return RGB(up(GetRValue(cr)), up(GetGValue(cr)), up(GetBValue(cr)));
}

// Green counts most: pure green lies about 390 from black, pure blue only 65.
double ColorDistance(COLORREF crFirst, COLORREF crSecond) {
  const double dr = kWr * ((int)GetRValue(crFirst) - (int)GetRValue(crSecond));
  const double dg = kWg * ((int)GetGValue(crFirst) - (int)GetGValue(crSecond));
  const double db = kWb * ((int)GetBValue(crFirst) - (int)GetBValue(crSecond));
  return std::sqrt(dr * dr + dg * dg + db * db);
}

COLORREF EnsureContrast(COLORREF cr, COLORREF crBackground, int nDistance) {
  // On black, a distance of 100 demands 200: grey 115 (198.8) is adjusted, grey 116 (200.5) is
  // returned as it is.
  if (ColorDistance(crBackground, cr) > RequiredDistance(Lightness(crBackground), nDistance)) return cr;
  return AdjustContrast(cr, crBackground, nDistance);
}

COLORREF AdjustContrast(COLORREF cr, COLORREF crBackground, double dDistance) {
  const double c = Lightness(cr), d = Lightness(crBackground);
  const double f = RequiredDistance(d, dDistance);
  // Picks the direction. A colour lighter than its background goes lighter if there is room for f
  // below white; one that is not lighter goes darker unless the background is within f of black.
  const double threshold = d < c ? 442 - f : f;
  const bool bInverted = d < threshold;
  Vec3 A = Weighted(cr), B = Weighted(crBackground);
  // The steps below always move towards the origin, which darkens. Mirrored, the origin is white,
  // so the same steps lighten.
  if (bInverted) A = Invert(A), B = Invert(B);
  // The floor avoids a division by zero when the colour sits at the origin; it then stays there.
  const double m = std::max(std::sqrt(Dot(A, A)), 0.01);
  // v is how far along the colour's ray the background projects, and perp leads from the
  // background to that foot point.
  const double v = Dot(A, B) / m;
  const Vec3 perp = A * (v / m) - B;
  // A background farther from the ray than the distance leaves no point at that distance:
  // the colour then goes to the end of the ray.
  const double disc = f * f - Dot(perp, perp);
  // Of the two points at distance f, the one nearer the origin is taken. Grey 200 on white with
  // distance 100: 440.85 - 100 = 340.85, which is grey 197.
  const double v2 = v - std::sqrt(disc > 0 ? disc : 0);
  Vec3 P = A * (v2 / m);
  if (bInverted) P = Invert(P);
  P.x = std::min(std::max(P.x, 0.0), 195.0);
  P.y = std::min(std::max(P.y, 0.0), 390.0);
  P.z = std::min(std::max(P.z, 0.0), 65.0);
  // The factors undo the channel weights, and adding 0.5 rounds to the nearest value.
  return RGB(ClampByte((int)(P.x * 1.3076921065089067 + 0.5)), ClampByte((int)(P.y * 0.6538469082848942 + 0.5)),
             ClampByte((int)(P.z * 3.9230763195267198 + 0.5)));
}

COLORREF AdjustColorHLS(COLORREF cr, float fHue, float fSaturation, float fLightness) {
  const float r = GetRValue(cr) / 255.0f, g = GetGValue(cr) / 255.0f, b = GetBValue(cr) / 255.0f;
  const float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  float l = (mx + mn) / 2, s = 0, h = 0;
  if (mx != mn) {
    const float delta = mx - mn;
    s = l < 0.5f ? delta / (mx + mn) : delta / (2 - mx - mn);
    if (r == mx)
      h = (g - b) / delta;
    else if (g == mx)
      h = 2 + (b - r) / delta;
    else
      h = 4 + (r - g) / delta;
    h /= 6;
    if (h < 0) h += 1;
  }
  // Hue is moved along 0..1 like the other two, not turned round the circle. An amount of 0 leaves
  // a component alone.
  h = Move(h, fHue), s = Move(s, fSaturation), l = Move(l, fLightness);
  if (s == 0) {
    const int v = (int)(l * 255);
    return RGB(v, v, v);
  }
  const float q = l <= 0.5f ? l * (1 + s) : l + s - l * s;
  const float p = 2 * l - q;
  return RGB((int)(HueToChannel(p, q, h + 1.0f / 3) * 255), (int)(HueToChannel(p, q, h) * 255),
             (int)(HueToChannel(p, q, h - 1.0f / 3) * 255));
}

// ---- 0..240 scale -------------------------------------------------------------------------
void RGBToHLS(COLORREF cr, WORD* pHue, WORD* pLuminance, WORD* pSaturation) {
  const int R = GetRValue(cr), G = GetGValue(cr), B = GetBValue(cr);
  const int mx = std::max(R, std::max(G, B)), mn = std::min(R, std::min(G, B));
  const int L = ((mx + mn) * 240 + 255) / 510;
  // Greys have no hue of their own and report 160 with saturation 0.
  int H = 160, S = 0;
  if (mx != mn) {
    const int s = L <= 120 ? mx + mn : 510 - mx - mn;
    S = ((mx - mn) * 240 + s / 2) / s;
    const int range = mx - mn;
    // Yields 0 to 40, a sixth of the circle. Pure red gives H = 40 - 40 = 0, L = 120, S = 240.
    auto delta = [&](int X) { return ((mx - X) * 40 + range / 2) / range; };
    if (R == mx)
      H = delta(B) - delta(G);
    else if (G == mx)
      H = 80 + delta(R) - delta(B);
    else
      H = 160 + delta(G) - delta(R);
    if (H < 0) H += 240;
    if (H > 240) H -= 240;
  }
  if (pHue) *pHue = (WORD)H;
  if (pLuminance) *pLuminance = (WORD)L;
  if (pSaturation) *pSaturation = (WORD)S;
}

namespace {

// The integer counterpart of HueToChannel, with 240 as the full circle; 20 is half the divisor and
// rounds.
int HueValue(int m1, int m2, int h) {
  if (h < 0) h += 240;
  if (h > 240) h -= 240;
  if (h < 40) return m1 + ((m2 - m1) * h + 20) / 40;
  if (h < 120) return m2;
  if (h < 160) return m1 + ((m2 - m1) * (160 - h) + 20) / 40;
  return m1;
}

}  // namespace

COLORREF HLSToRGB(WORD wHue, WORD wLuminance, WORD wSaturation) {
  const int H = wHue, L = wLuminance, S = wSaturation;
  if (S == 0) {
    const int v = ClampByte(L * 255 / 240);
    return RGB(v, v, v);
  }
  // m2 is the highest channel and m1 the lowest, on the 0..240 scale. H 0, L 120, S 240 give m2 =
  // 240 and m1 = 0, hence (255, 0, 0).
  const int m2 = L <= 120 ? (L * (240 + S) + 120) / 240 : L + S - (L * S + 120) / 240;
  const int m1 = 2 * L - m2;
  auto channel = [&](int h) { return ClampByte((HueValue(m1, m2, h) * 255 + 120) / 240); };
  return RGB(channel(H + 80), channel(H), channel(H - 80));
}
