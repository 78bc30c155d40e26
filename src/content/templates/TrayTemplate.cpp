// The trays that bring the object to throw. Each has the place its object rests on (spawn
// position 0) and a second marker that gives the direction it slides in from. The level
// takes the third: a board that slides in from the right of the throwing view.
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"

namespace GAME::Content {

using GAME::Level::TrayRefs;

namespace {

constexpr float kTopY = 0.6f;  // the tray's upper face, where objects rest

struct TrayStyle {
    const char* name;
    glm::vec3 size;
    bool round;
    glm::vec3 slideTowards;  // spawn position 1, seen from spawn position 0
};

// The tray body takes the theme's colour, so it is one material; the handles are another
// renderer.
Model bodyModel(const TrayStyle& style) {
    ModelBuilder b(std::string(style.name) + "Body");
    const glm::vec4 white(1.0f);
    if (style.round) {
        b.add(Shape::cylinder(style.size.x * 0.5f, style.size.y, Axis::y, 16), place({}), white);
        b.add(Shape::torus(style.size.x * 0.5f, 0.5f, 16, 4), place({0, kTopY, 0}), white);
        return b.build();
    }
    b.add(Shape::roundedBox(style.size, 0.5f, 1), place({}), white);
    const glm::vec3 h = style.size * 0.5f;
    const MeshData lipX = Shape::box({style.size.x, 0.8f, 0.8f});
    const MeshData lipZ = Shape::box({0.8f, 0.8f, style.size.z});
    b.add(lipX, place({0, kTopY + 0.3f, h.z - 0.4f}), white);
    b.add(lipX, place({0, kTopY + 0.3f, -h.z + 0.4f}), white);
    b.add(lipZ, place({h.x - 0.4f, kTopY + 0.3f, 0}), white);
    b.add(lipZ, place({-h.x + 0.4f, kTopY + 0.3f, 0}), white);
    return b.build();
}

Model handlesModel(const TrayStyle& style) {
    ModelBuilder b(std::string(style.name) + "Handles");
    const float x = style.size.x * 0.5f + 1.0f;
    const MeshData handle = Shape::box({1.6f, 0.6f, 5.0f});
    b.add(handle, place({x, 0.2f, 0}), Palette::kDarkSteel);
    b.add(handle, place({-x, 0.2f, 0}), Palette::kDarkSteel);
    return b.build();
}

fw::Template<TrayRefs> trayTemplate(const TrayStyle& style) {
    const auto body = std::make_shared<const Model>(bodyModel(style));
    const auto handles = std::make_shared<const Model>(handlesModel(style));
    return {style.name, [style, body, handles](fw::SceneObject& root) {
                setLocal(root, Layout::kTrayPosition);
                auto& refs = root.addComponent<TrayRefs>();
                refs.trayRenderer = addRenderer(root, *body, false);
                if (!style.round) addRenderer(makeChild(root, "Handles"), *handles, false);
                refs.spawnPositions.emplace_back(makeChild(root, "Place0", {0.0f, kTopY, 0.0f}));
                refs.spawnPositions.emplace_back(
                    makeChild(root, "Place1", glm::vec3(0.0f, kTopY, 0.0f) + style.slideTowards));
            }};
}

}  // namespace

std::vector<fw::Template<TrayRefs>> trayTemplates() {
    return {
        trayTemplate({"SquareTray", {20.0f, 1.2f, 16.0f}, false, {10.0f, 0.0f, 0.0f}}),
        trayTemplate({"RoundTray", {20.0f, 1.2f, 20.0f}, true, {0.0f, 0.0f, 10.0f}}),
        trayTemplate({"ServingBoard", {24.0f, 1.2f, 18.0f}, false, {-10.0f, 0.0f, 0.0f}}),
    };
}

}  // namespace GAME::Content
