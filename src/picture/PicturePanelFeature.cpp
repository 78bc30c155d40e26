/*
 * Runs the picture panel from button events, level events and a poll once a frame. SetUpPanel
 * fills the tiles when a level is initialised; a pressed tile or a delivery from the inbox ends in
 * select, which holds the choice and its preview, and UsePicture stores that choice and restarts
 * the scene. A file is decoded on another thread where there are threads, and its result returns
 * through reading_. Once started_ is set the panel stays shut, and a delivery only brings up a
 * note.
 */
#include "picture/PicturePanelFeature.h"

#include <new>
#include <sstream>

#include "framework/core/Engine.h"
#include "framework/data/PrefsKeys.h"
#include "level/LevelFeature.h"
#include "picture/PictureChoice.h"
#include "picture/PictureError.h"
#include "picture/PictureFile.h"
#include "picture/PictureTextures.h"
#include "picture/PictureTileLogic.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "scenes/GameSceneManagementFeature.h"

namespace GAME::Picture {

namespace {

using GAME::Global::PrefsKeys;

const glm::vec4 kInk{0.16f, 0.13f, 0.22f, 1.0f};
const glm::vec4 kProblem{0.80f, 0.12f, 0.12f, 1.0f};
const glm::vec4 kEmptyPreview{0.84f, 0.81f, 0.88f, 1.0f};
// Characters a message line holds at the panel's text size.
constexpr std::size_t kLineLength = 34;
// How long the note over the play screen stays, in scaled seconds (the level runs at 2x).
constexpr float kNoteSeconds = 6.0f;

// Wraps at spaces into as many lines as there are, the last taking what is left.
std::vector<std::string> wrap(const std::string& message, std::size_t lines) {
    std::vector<std::string> out;
    std::istringstream words(message);
    std::string word, line;
    while (words >> word) {
        // The 1 is the space: a line of 30 characters and a word of 4 make 35, past 34, so the
        // word starts a new line. Breaking stops once only the last line is left, which may then
        // run longer. A single word over the limit is kept whole.
        if (!line.empty() && line.size() + 1 + word.size() > kLineLength &&
            out.size() + 1 < lines) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// A button that is not set is passed over.
void setActive(const fw::Ref<fw::Button>& b, bool active) {
    if (auto* button = b.get()) button->sceneObject().setActive(active);
}

}  // namespace

void PicturePanelFeature::onCreate() {
    _levelFeature = engine().find<GAME::Level::LevelFeature>();
    _gameSceneManagementFeature = engine().find<GAME::Scenes::GameSceneManagementFeature>();
    // Stays -1 when the store has no index; UsePicture writes the value back as it stands here.
    if (const auto* store = engine().service<pm::platform::PreferenceStore>())
        lastColorIndexBefore_ = store->findInt(PrefsKeys::LastColorIndex).value_or(-1);
}

void PicturePanelFeature::onEnable() {
    PicturePanelRefs& r = *refs;
    r.pictureButton->onClick.add<&PicturePanelFeature::OpenPanel>(this);
    r.useButton->onClick.add<&PicturePanelFeature::UsePicture>(this);
    r.cancelButton->onClick.add<&PicturePanelFeature::Cancel>(this);
    r.ownPictureTile->onClick.add<&PicturePanelFeature::ChooseOwnPicture>(this);
    r.chooseButton->onClick.add<&PicturePanelFeature::OpenPicker>(this);
    _levelFeature->LevelInitialized.add<&PicturePanelFeature::SetUpPanel>(this);
    _levelFeature->LevelStarted.add<&PicturePanelFeature::LevelStarted>(this);
}

// Removes exactly the handlers onEnable added. Each reference is tested first, so the rest are
// still removed when one of the buttons is gone.
void PicturePanelFeature::onDisable() {
    if (auto* r = refs.get()) {
        if (auto* b = r->pictureButton.get())
            b->onClick.remove<&PicturePanelFeature::OpenPanel>(this);
        if (auto* b = r->useButton.get()) b->onClick.remove<&PicturePanelFeature::UsePicture>(this);
        if (auto* b = r->cancelButton.get()) b->onClick.remove<&PicturePanelFeature::Cancel>(this);
        if (auto* b = r->ownPictureTile.get())
            b->onClick.remove<&PicturePanelFeature::ChooseOwnPicture>(this);
        if (auto* b = r->chooseButton.get())
            b->onClick.remove<&PicturePanelFeature::OpenPicker>(this);
    }
    if (_levelFeature) {
        _levelFeature->LevelInitialized.remove<&PicturePanelFeature::SetUpPanel>(this);
        _levelFeature->LevelStarted.remove<&PicturePanelFeature::LevelStarted>(this);
    }
}

void PicturePanelFeature::SetUpPanel() {
    PicturePanelRefs& r = *refs;
    const auto* store = engine().service<pm::platform::PreferenceStore>();
    recent_ = store ? recentPictures(*store) : std::vector<PlayerPicture>{};
    const glm::vec4 foundation =
        _levelFeature->foundationColors.at(static_cast<std::size_t>(_levelFeature->colorIndex));
    // Tiles past the end of recent_ are hidden: with three pictures, tiles 0 to 2 show.
    for (std::size_t k = 0; k < r.recentTiles.size(); ++k) {
        fw::Button* tile = r.recentTiles[k].get();
        if (!tile) continue;
        const bool used = k < recent_.size();
        tile->sceneObject().setActive(used);
        if (!used) continue;
        if (auto* logic = tile->getComponent<PictureTileLogic>()) {
            // The tile hands this index back to ShowRecent, so it has to match the place in
            // recent_.
            logic->index = static_cast<int>(k);
            logic->panel = this;
        }
        if (auto* image = tile->getComponent<fw::Image>())
            image->texture = previewTexture(recent_[k], foundation);
    }
    levelHasOwnChoice_ = _levelFeature->playerPastaTexture != nullptr;
    setActive(r.ownPictureTile, levelHasOwnChoice_);
    if (auto* title = r.recentTitle.get())
        title->sceneObject().setActive(levelHasOwnChoice_ || !recent_.empty());
    auto* inbox = engine().service<PictureInbox>();
    // The choose button and the drop hint take turns: the button shows where openPicker is set,
    // the hint where it is not.
    const bool picker = inbox && inbox->openPicker;
    setActive(r.chooseButton, picker);
    if (auto* hint = r.dropHint.get()) hint->sceneObject().setActive(!picker);
}

void PicturePanelFeature::LevelStarted() {
    started_ = true;
    refs->pictureButtonPanel->hide();
    // Closing also makes readDone drop a picture that is still being decoded.
    if (open_) Cancel();
}

void PicturePanelFeature::OpenPanel() {
    // Does nothing when already open, so a delivery to an open panel does not reset the selection.
    if (started_ || open_) return;
    open_ = true;
    refs->picturePanel->show();
    std::optional<PlayerPicture> current;
    if (const auto* store = engine().service<pm::platform::PreferenceStore>())
        current = chosenPicture(*store);
    // With nothing stored, current is empty: the preview shows the plain plate and the use button
    // is off.
    select(current, false);
    say("", false);
}

void PicturePanelFeature::Cancel() {
    open_ = false;
    refs->picturePanel->hide();
}

void PicturePanelFeature::UsePicture() {
    if (!open_ || (!selected_ && !ownSelected_)) return;
    auto* store = engine().service<pm::platform::PreferenceStore>();
    if (!store) return;
    // The level is built again from the theme it was built from, so only the picture changes.
    const pm::platform::PreferenceChange theme[] = {
        {std::string(PrefsKeys::LastColorIndex), lastColorIndexBefore_}};
    if (ownSelected_) {
        // Going back to the level's own picture writes Chosen without a value, in the same call as
        // the theme index.
        const pm::platform::PreferenceChange changes[] = {
            {std::string(PictureKeys::Chosen), std::nullopt}, theme[0]};
        store->writeTogether(changes);
    } else {
        choosePicture(*store, *selected_, theme);
    }
    open_ = false;
    // Comes after the store has been written, since the new level is to show the new choice.
    _gameSceneManagementFeature->RestartScene();
}

void PicturePanelFeature::ChooseOwnPicture() {
    // No picture but own set: UsePicture accepts this as a choice too.
    select(std::nullopt, true);
    say("", false);
}

void PicturePanelFeature::OpenPicker() {
    // Calling an empty std::function throws, so openPicker is tested as well as the inbox.
    if (auto* inbox = engine().service<PictureInbox>(); inbox && inbox->openPicker)
        inbox->openPicker();
}

void PicturePanelFeature::ShowRecent(int index) {
    // An index outside recent_ is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= recent_.size()) return;
    select(recent_[static_cast<std::size_t>(index)], false);
    say("", false);
}

void PicturePanelFeature::everyFrame() {
    if (reading_.valid()) {
        // A wait of zero seconds only asks whether the result is there, so the frame never blocks.
        // get() leaves reading_ invalid, and the next frame turns to the inbox again.
        if (reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            readDone(reading_.get());
        // While a file is being read the inbox is left alone: one file is decoded at a time, and
        // later deliveries keep their place in the queue.
        return;
    }
    auto* inbox = engine().service<PictureInbox>();
    if (!inbox) return;
    if (auto delivery = inbox->take()) receive(std::move(*delivery));
}

void PicturePanelFeature::finishReading() {
    // Blocks in get() until the decoding ends, then takes the same way as the poll.
    if (reading_.valid()) readDone(reading_.get());
}

void PicturePanelFeature::receive(PictureInbox::Delivery delivery) {
    if (started_) {
        note("Choose pictures before the first grab.");
        return;
    }
    // Must come before any result, because readDone ignores one while the panel is closed.
    OpenPanel();
    // A failure is looked at first, then a file; a delivery with neither is taken as pixels.
    if (!delivery.failure.empty()) {
        say(delivery.failure, true);
    } else if (!delivery.file.empty()) {
        say("Reading the picture...", false);
        const std::filesystem::path file = delivery.file;
        // Captures its own copy of the path and no member, because delivery is gone by the time
        // the other thread may run. Both kinds of failure become text here, so readDone gets them
        // as an ordinary result.
        auto read = [file]() -> Read {
            try {
                return {readPlayerPicture(file), ""};
            } catch (const PictureError& e) {
                return {std::nullopt, e.what()};
            } catch (const std::bad_alloc&) {
                return {std::nullopt, "The picture needs more memory than the game can have."};
            }
        };
#ifdef __EMSCRIPTEN__
        // No threads there; the browser hands over pixels, not files.
        readDone(read());
#else
        // A photo of many megapixels takes a second to decode: the game goes on meanwhile.
        reading_ = std::async(std::launch::async, read);
#endif
    } else {
        const PixelView pixels{delivery.width, delivery.height, 4, delivery.rgba.data()};
        // A PixelView carries no buffer length, so the match is checked here: 2 x 2 pixels need
        // exactly 16 bytes. The sides are tested first, which keeps a negative one out of the
        // unsigned product.
        if (pixels.width < 1 || pixels.height < 1 ||
            delivery.rgba.size() != std::size_t(pixels.width) * pixels.height * 4) {
            say("The photo could not be read.", true);
        } else {
            readDone({reducePicture(pixels, Orientation::upright), ""});
        }
    }
}

void PicturePanelFeature::readDone(Read read) {
    if (!open_) return;  // cancelled meanwhile
    if (read.picture) {
        select(read.picture, false);
        say("", false);
    } else {
        // The earlier selection and preview stay as they were; only the message changes.
        pm::platform::log().info("Picture refused: " + read.failure);
        say(read.failure, true);
    }
}

// The one place that sets selected_ and ownSelected_. Preview, caption and use button are all
// worked out from them here, so they cannot drift apart. Callers pass own as true only without a
// picture.
void PicturePanelFeature::select(std::optional<PlayerPicture> picture, bool own) {
    PicturePanelRefs& r = *refs;
    selected_ = std::move(picture);
    ownSelected_ = own;
    fw::Image& preview = *r.preview;
    if (selected_) {
        const glm::vec4 foundation =
            _levelFeature->foundationColors.at(static_cast<std::size_t>(_levelFeature->colorIndex));
        preview.texture = previewTexture(*selected_, foundation);
        // The empty plate leaves its own colour behind, so white is set again with each picture.
        preview.color = glm::vec4(1.0f);
    } else {
        preview.texture = nullptr;
        preview.color = kEmptyPreview;
    }
    if (auto* caption = r.previewCaption.get()) {
        caption->sceneObject().setActive(!selected_);
        caption->text = own ? "THE LEVEL'S OWN" : "NO PICTURE YET";
    }
    const bool usable = selected_.has_value() || own;
    r.useButton->interactable = usable;
    if (auto* image = r.useButton->getComponent<fw::Image>())
        image->color.a = usable ? 1.0f : 0.35f;
}

void PicturePanelFeature::say(const std::string& message, bool problem) {
    const auto lines = wrap(message, refs->messageLines.size());
    // Goes through every line, not just the filled ones, so nothing of a longer message stays
    // behind; an empty message clears them all.
    for (std::size_t k = 0; k < refs->messageLines.size(); ++k) {
        fw::Text& line = *refs->messageLines[k];
        line.text = k < lines.size() ? lines[k] : "";
        line.color = problem ? kProblem : kInk;
    }
}

void PicturePanelFeature::note(const std::string& message) {
    refs->noteText->text = message;
    refs->notePanel->show();
    // The earlier timer has to stop first: a second note shown 4 seconds after the first would
    // otherwise be hidden after only 2 of its 6.
    noteRoutine_.stop();
    noteRoutine_ = startRoutine(HideNoteLater());
}

pm::framework::Routine PicturePanelFeature::HideNoteLater() {
    // At the level's 2x speed these six scaled seconds pass in three real ones.
    co_await pm::framework::waitSeconds(kNoteSeconds);
    refs->notePanel->hide();
}

}  // namespace GAME::Picture
