// The card that carries the player's own picture into the machine: a wooden frame leaning
// back towards the throwing view, the photo on its face. Its name holds none of the words
// that move an object on the tray, so it rests where the tray puts it.
#include <cmath>

#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"
#include "level/Tags.h"
#include "picture/PictureCardLogic.h"

namespace GAME::Content {

namespace {

constexpr float kSide = 9.0f;
constexpr float kFrame = 0.8f;
constexpr float kDepth = 0.8f;
// The throwing view looks down at about 41 degrees: the face turned up by as much meets it.
constexpr float kLean = 41.0f;

}  // namespace

fw::Template<GAME::Level::ThrowObjectRefs> pictureCardTemplate() {
    ModelBuilder frame("PictureCardFrame");
    frame.add(Shape::roundedBox({kSide + 2 * kFrame, kSide + 2 * kFrame, kDepth}, 0.3f, 1),
              place({}), Palette::kWood);
    auto frameModel = std::make_shared<const Model>(frame.build());
    ModelBuilder face("PictureCardFace");
    face.add(Shape::quad(kSide, kSide), place({}), glm::vec4(1.0f));
    auto faceModel = std::make_shared<const Model>(face.build());

    return {
        "PictureCard", [frameModel, faceModel](fw::SceneObject& root) {
            root.setTag(GAME::Level::Tags::ThrowObject);
            fw::SceneObject& card = makeChild(root, "Card", {}, {kLean, 0.0f, 0.0f});
            addRenderer(card, *frameModel);
            fw::SceneObject& photo = makeChild(card, "Photo", {0.0f, 0.0f, -kDepth * 0.5f - 0.02f});
            auto& faceRenderer = addRenderer(photo, *faceModel, false);
            // A box round the leaning card.
            const float s = glm::radians(kLean), side = kSide + 2 * kFrame;
            root.addComponent<fw::BoxCollider>().setSize(
                {side, side * std::cos(s) + kDepth * std::sin(s),
                 side * std::sin(s) + kDepth * std::cos(s)});
            root.addComponent<GAME::Level::ThrowObjectRefs>();
            root.addComponent<GAME::Picture::PictureCardLogic>().face = &faceRenderer;
        }};
}

}  // namespace GAME::Content
