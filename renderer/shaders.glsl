#version 130
// Turns an I420 picture, uploaded unchanged into one luminance texture of w x 2h texels, into RGB.
// Texel layout (bytes in order, w texels a row): the Y plane in rows 0..h-1, then the U plane,
// then the V plane (each ceil(w/2) x ceil(h/2)), and the 32-byte options row in the last 32
// texels. Every read is a texelFetch: the filtering is done here so that it never mixes bytes of
// different planes, and the option bytes read back exactly.

uniform sampler2D texture;

const int kControlRowBytes = 32;
const int kFragmentSet = 0;
const int kFragmentX0 = 1;
const int kFragmentY0 = 2;
const int kFragmentX1 = 3;
const int kFragmentY1 = 4;
const int kPreserveRatio = 5;
const int kBarFractionX = 6;
const int kBarFractionY = 7;
const int kSharpen = 9;
const int kSharpenValue = 10;
const int kDarkenLines = 18;
const int kNearestFiltering = 19;

const int kLuma = 0;
const int kChromaU = 1;
const int kChromaV = 2;

int texW;
int texH;
int picW;
int picH;
int chromaW;
int chromaH;
int uOffset;
int vOffset;
int controlOffset;
// Whole chroma rows pair up in texture rows (even width, even chroma height): texels are then
// addressed without integer division, which software drivers pay dearly for.
bool pairedChromaRows;
bool nearestFiltering;
bool darkenLines;

float byteAt(int offset)
{
    return texelFetch(texture, ivec2(offset % texW, offset / texW), 0).r;
}

float control(int index)
{
    if (controlOffset < 0)
        return 0.0;
    // With a row of 32 texels or more the options sit at the end of the last row.
    if (texW >= kControlRowBytes)
        return texelFetch(texture, ivec2(texW - kControlRowBytes + index, texH - 1), 0).r;
    return byteAt(controlOffset + index);
}

bool controlSet(int index)
{
    return control(index) > 0.5;
}

float planeTexel(int plane, ivec2 p)
{
    if (plane == kLuma) {
        p = clamp(p, ivec2(0), ivec2(picW - 1, picH - 1));
        return texelFetch(texture, p, 0).r;
    }
    p = clamp(p, ivec2(0), ivec2(chromaW - 1, chromaH - 1));
    if (pairedChromaRows) {
        int firstRow = plane == kChromaU ? picH : picH + chromaH / 2;
        return texelFetch(texture, ivec2((p.y & 1) * chromaW + p.x, firstRow + (p.y >> 1)), 0).r;
    }
    return byteAt((plane == kChromaU ? uOffset : vOffset) + p.y * chromaW + p.x);
}

// pos in texels of the plane, texel centres at +0.5.
float samplePlane(int plane, vec2 pos)
{
    if (nearestFiltering)
        return planeTexel(plane, ivec2(floor(pos)));
    vec2 q = pos - 0.5;
    vec2 base = floor(q);
    vec2 f = q - base;
    ivec2 i = ivec2(base);
    float top = mix(planeTexel(plane, i), planeTexel(plane, i + ivec2(1, 0)), f.x);
    float bottom = mix(planeTexel(plane, i + ivec2(0, 1)), planeTexel(plane, i + ivec2(1, 1)), f.x);
    return mix(top, bottom, f.y);
}

// n.x runs 0..1 across the picture, n.y 0..0.5 down it.
vec2 picturePos(vec2 n)
{
    return vec2(n.x * float(picW), n.y * float(texH));
}

float luma(vec2 n)
{
    float y = samplePlane(kLuma, picturePos(n));
    if (darkenLines) {
        // Fades the picture to black towards its top and bottom edges.
        if (n.y < 0.25)
            y = y * n.y / 0.25;
        else if (n.y > 0.25)
            y = y * (0.5 - n.y) / 0.25;
    }
    return y;
}

// BT.601, limited range.
const float kLumaScale = 1.1643;

vec3 pixel(vec2 n)
{
    vec2 chromaPos = picturePos(n) * 0.5;
    float u = samplePlane(kChromaU, chromaPos) - 0.5;
    float v = samplePlane(kChromaV, chromaPos) - 0.5;
    float y = kLumaScale * (luma(n) - 0.0625);
    return vec3(y + 1.5958 * v, y - 0.39173 * u - 0.81290 * v, y + 2.017 * u);
}

void readLayout()
{
    ivec2 size = textureSize(texture, 0);
    texW = size.x;
    texH = size.y;
    picW = texW;
    picH = texH / 2;
    chromaW = (picW + 1) / 2;
    chromaH = (picH + 1) / 2;
    uOffset = picW * picH;
    vOffset = uOffset + chromaW * chromaH;
    pairedChromaRows = picW % 2 == 0 && chromaH % 2 == 0;
    int frameEnd = vOffset + chromaW * chromaH;
    controlOffset = texW * texH >= frameEnd + kControlRowBytes ? texW * texH - kControlRowBytes : -1;
}

void main()
{
    readLayout();
    nearestFiltering = controlSet(kNearestFiltering);
    darkenLines = controlSet(kDarkenLines);
    vec2 n = gl_TexCoord[0].st;
    if (controlSet(kFragmentSet)) {
        float x0 = control(kFragmentX0);
        float y0 = control(kFragmentY0) / 2.0;
        float x1 = control(kFragmentX1);
        float y1 = control(kFragmentY1) / 2.0;
        n = vec2(n.x * (x1 - x0) + x0, n.y * (y1 - y0) * 2.0 + y0);
    } else if (controlSet(kPreserveRatio)) {
        float bX = control(kBarFractionX);
        float bY = control(kBarFractionY);
        if (n.x < bX || n.x > 1.0 - bX || n.y < bY / 2.0 || n.y > 0.5 - bY / 2.0) {
            gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
            return;
        }
        n = vec2((n.x - bX) / (1.0 - 2.0 * bX), (n.y - bY / 2.0) / (1.0 - 2.0 * bY));
    }
    vec3 colour = pixel(n);
    if (controlSet(kSharpen)) {
        // colour * (1 + s) - s * mean of the four neighbours; chroma is half resolution and the
        // same at the neighbours, so only the luma differs and the sum reduces to luma terms.
        // (A software rasteriser runs this branch for every pixel: luma keeps it cheap.)
        float s = control(kSharpenValue) * 255.0 / 10.0;
        vec2 d = vec2(1.0 / float(texW), 1.0 / float(texH));
        float around = luma(n - vec2(d.x, 0.0)) + luma(n + vec2(d.x, 0.0)) + luma(n - vec2(0.0, d.y))
                       + luma(n + vec2(0.0, d.y));
        colour += vec3(s * kLumaScale * (luma(n) - around / 4.0));
    }
    gl_FragColor = vec4(colour, 1.0);
}
