/*
 * Builds the level's sheets when StartMainGame is raised. The grid kind first selects the layout
 * values, then either a square coloured from picture pixels or a triangle coloured from a gradient
 * is cloned sheet by sheet. Each sheet gets its colour, its row number and its two permission
 * flags, and is appended to the level's allPasta list. AllPastaSpawned is raised last, which is
 * what sets PastaMoveLogic moving the sheets. The row numbers and the stored scaleMultiplier are
 * read later by SliceLogic.
 */
#include "pasta/PastaSpawnLogic.h"

#include <cstddef>

#include "common/ColorFunctions.h"
#include "framework/core/Engine.h"
#include "level/LevelFeature.h"

namespace GAME::Level {

namespace fw = pm::framework;

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The pictures are 15 pixels wide, and the grid reads them with that stride whatever its size.
constexpr int kPictureStride = 15;

// Compares all four components, alpha included. The limit is on the squared distance, so colours
// must agree to within 0.00001; a pixel one 8-bit step off white in one component differs by about
// 0.004 and keeps its own colour.
bool isWhite(const glm::vec4& c) {
    const glm::vec4 d = c - kWhite;
    return glm::dot(d, d) < 1e-10f;
}

// Row after row from the bottom of the picture, each row from left to right.
std::vector<glm::vec4> readPixels(const fw::Texture& texture) {
    std::vector<glm::vec4> pixels;
    pixels.reserve(static_cast<std::size_t>(texture.width()) *
                   static_cast<std::size_t>(texture.height()));
    // Pixel (x, y) lands at index y * width + x, the order SpawnSquare's index expects of a
    // picture 15 pixels wide.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(texture.getPixel(x, y));
    return pixels;
}

}  // namespace

void PastaSpawnLogic::onCreate() {
    _levelFeature = getComponent<LevelFeature>();
}

void PastaSpawnLogic::onEnable() {
    _levelFeature->StartMainGame.add<&PastaSpawnLogic::StartSpawnPasta>(this);
}

void PastaSpawnLogic::onDisable() {
    _levelFeature->StartMainGame.remove<&PastaSpawnLogic::StartSpawnPasta>(this);
}

// Spacing shrinks as the count grows, so the grids cover a similar width: two columns at 2 * 12
// make 48 units, five at 2 * 5 make 50, fifteen at 2 * 1.5 make 45. pastaScale is added to the
// template's scale rather than multiplied, so 0 keeps the template's size and a negative value
// shrinks the sheet.
void PastaSpawnLogic::InitPastaNum() {
    using N = LevelFeature::pastaNumType;
    const bool triangle = _levelFeature->triangleLevel;
    const int index = _levelFeature->pastaIndex;
    switch (_levelFeature->currentPastaNum) {
        case N::two:
            columnNum = 2;
            pastaW = 12.0f;
            pastaScale = (triangle && index == 3) ? 3.0f : 5.0f;
            xOffset = 7.0f;
            triangleXOffset = -22.5f;
            break;
        case N::three:
            columnNum = 3;
            pastaW = 8.0f;
            pastaScale = 2.5f;
            xOffset = 3.0f;
            triangleXOffset = -15.0f;
            yOffset = 4.0f;
            break;
        case N::four:
            columnNum = 4;
            pastaW = 6.0f;
            pastaScale = (index == 3 && triangle) ? 1.1f : 1.4f;
            xOffset = 0.0f;
            triangleXOffset = -10.0f;
            yOffset = 4.0f;
            break;
        case N::five:
            columnNum = 5;
            pastaW = 5.0f;
            pastaScale = index == 0 ? 0.9f : index == 1 ? 0.0f : 1.2f;
            xOffset = 0.0f;
            triangleXOffset = -10.0f;
            yOffset = 1.0f;
            break;
        case N::six:
            columnNum = 6;
            pastaW = 4.0f;
            pastaScale = index == 1 ? -0.8f : 0.0f;
            xOffset = 0.0f;
            triangleXOffset = -8.0f;
            yOffset = 1.0f;
            break;
        case N::fifteen:
            columnNum = 15;
            pastaW = 1.5f;
            pastaScale = -2.0f;
            break;
        case N::ten:
            columnNum = 10;
            pastaW = 2.2f;
            pastaScale = -1.6f;
            break;
    }
}

void PastaSpawnLogic::StartSpawnPasta() {
    // Must come first, since both builders read the layout values it sets.
    InitPastaNum();
    // Read before the shape is chosen, so currentPastaTexture has to be set for triangle levels
    // too.
    const std::vector<glm::vec4> pixels = readPixels(*_levelFeature->currentPastaTexture);
    if (!_levelFeature->triangleLevel) {
        SpawnSquare(pixels);
    } else {
        SpawnTriangle();
    }
    // Raised after the whole grid is in allPasta, so a handler finds the complete list.
    if (!_levelFeature->AllPastaSpawned.absent()) _levelFeature->AllPastaSpawned.raise();
}

void PastaSpawnLogic::SpawnSquare(const std::vector<glm::vec4>& pixels) {
    LevelFeature& level = *_levelFeature;
    const int n = columnNum;
    const float w = pastaW;
    const float s = pastaScale;
    const float z0 = level.levelSettings->pastaSpawnZOffset;
    const fw::Template<PastaRefs>& sheetTemplate =
        level.pastaPrefabs[static_cast<std::size_t>(level.pastaIndex)];
    const glm::vec4 foundation = level.foundationColors[static_cast<std::size_t>(level.colorIndex)];
    // White pixels take the foundation colour made 0.1 brighter, which sets them apart from a
    // pixel painted in the foundation colour itself.
    const glm::vec4 whiteReplacement =
        GAME::Common::withBrightness(foundation, GAME::Common::brightness(foundation) + 0.1f);

    for (int r = 0; r < n; ++r) {
        for (int j = 0; j < n; ++j) {
            // Columns run towards smaller x and rows upwards. With two columns and w = 12, x is 40
            // then 16 and y is -40 then -16; the xOffset of 7 then moves these to 47 and 23, and
            // to -47 and -23.
            const glm::vec3 at{40.0f - 2.0f * w * static_cast<float>(j),
                               -40.0f + 2.0f * w * static_cast<float>(r), 1.0f + z0};
            PastaRefs* sheet =
                sheetTemplate.clone(engine(), {.position = at, .rotation = glm::quat(1, 0, 0, 0)});
            fw::Transform& t = sheet->transform();
            t.setPosition(t.position() + glm::vec3(xOffset, -xOffset, 0.0f));
            t.setLocalScale(t.localScale() + glm::vec3(s, s, 0.0f));
            // SlicePasta adds the same amount to a cut part's scale, so the part matches the
            // sheet's cross-section.
            level.scaleMultiplier = s;
            sheet->sceneObject().setParent(level.pastaParent.get(), true);
            sheet->sliceAble = true;
            sheet->moveAble = true;
            if (level.currentPastaNum == LevelFeature::pastaNumType::fifteen)
                t.setPosition(t.position() + glm::vec3(1.5f, 0.0f, 0.0f));

            // The stride stays 15 for smaller grids: r = 2, j = 3 reads pixel 33, and a grid of
            // five uses only the lower left 5 by 5 corner of the picture.
            const std::size_t index = static_cast<std::size_t>(r * kPictureStride + j);
            // A picture too small for the grid leaves the missing sheets in the foundation colour.
            const glm::vec4 pixel = index < pixels.size() ? pixels[index] : kWhite;
            const glm::vec4 color = isWhite(pixel) ? whiteReplacement : pixel;
            sheet->currentColor = color;
            sheet->renderer->material().color = color;
            // Rows are numbered from the top: in a grid of five the bottom row, r = 0, is 5 and
            // the top row is 1. SliceLogic::ExtraImpulse depends on this direction.
            sheet->row = n - r;
            level.allPasta.emplace_back(sheet);
        }
    }
}

// Row b holds b + 1 sheets with the single one on top, so n = 4 gives 10 sheets.
void PastaSpawnLogic::SpawnTriangle() {
    LevelFeature& level = *_levelFeature;
    const int n = columnNum;
    const float w = pastaW;
    const float s = pastaScale;
    const float z0 = level.levelSettings->pastaSpawnZOffset;
    const fw::Template<PastaRefs>& sheetTemplate =
        level.pastaPrefabs[static_cast<std::size_t>(level.pastaIndex)];
    const int half = n / 2;
    const float nf = static_cast<float>(n);

    for (int b = 0; b < n; ++b) {
        for (int c = 0; c <= b; ++c) {
            const glm::vec3 at{2.0f * w * static_cast<float>(c), -2.0f * w * static_cast<float>(b),
                               z0};
            PastaRefs* sheet =
                sheetTemplate.clone(engine(), {.position = at, .rotation = glm::quat(1, 0, 0, 0)});
            fw::Transform& t = sheet->transform();
            glm::vec3 p = t.position();
            // Centres each row under the one above by shifting it half a spacing less per row.
            // With n = 4 and w = 6, row 0 sits at x = 30 and row 1 at 24 and 36, before the
            // offsets below are added.
            p += kRight * w * static_cast<float>(n + 1 - b);
            p += kRight * triangleXOffset;
            p += glm::vec3(xOffset, -xOffset, 0.0f);
            p += kDown * yOffset;
            t.setPosition(p);
            t.setLocalScale(t.localScale() + glm::vec3(s, s, 0.0f));
            level.scaleMultiplier = s;
            sheet->sceneObject().setParent(level.pastaParent.get(), true);
            sheet->sliceAble = true;
            sheet->moveAble = true;

            // Picks the gradient position by region: the upper half goes by column, the lower rows
            // by row, and their columns beyond the middle run back down. For n = 4, row 1 gives 0
            // and 0.25, row 2 gives 0.5 throughout, and row 3 gives 0.75 three times, then 0.25.
            float at01 = 0.0f;
            if (b < half) {
                at01 = static_cast<float>(c) / nf;
            } else if (c > half) {
                at01 = 1.0f - static_cast<float>(c) / nf;
            } else {
                at01 = static_cast<float>(b) / nf;
            }
            const glm::vec4 color = level.currentGradient.evaluate(at01);
            sheet->currentColor = color;
            sheet->renderer->material().color = color;
            if (level.pastaParticle && sheet->pastaParticleObject)
                sheet->pastaParticleObject->setActive(true);
            // SlicePasta brightens a part's inside by the same 0.5, so both must change together.
            if (level.pastaIndex == 5 && sheet->insideRenderer) {
                sheet->insideRenderer->material().color =
                    GAME::Common::withBrightness(color, GAME::Common::brightness(color) + 0.5f);
            }
            // Counted from the top, as in SpawnSquare.
            sheet->row = b + 1;
            level.allPasta.emplace_back(sheet);
        }
    }
}

}  // namespace GAME::Level
