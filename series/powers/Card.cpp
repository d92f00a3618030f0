/*
 * Builds a card from clones of template parts, or takes over a group of the same name already in
 * the container, then moves it and adds effects as its deck asks. The widget pointers are null
 * until createWidgets has run, so it comes before layout, moves or effects. The moves take their
 * column from storedX, which keepPosition sets. Pointer events pass through the listener on the
 * group to the four handlers. The hover glow is the one effect the card holds on to, and freeHover
 * returns it before another is taken.
 */
#include "series/powers/Card.h"

#include "platform/scene/InputEvent.h"
#include "series/powers/LayoutFind.h"
#include "series/powers/PowerHost.h"
#include "series/powers/PowerNames.h"
#include "series/views/SFX.h"

#include <algorithm>
#include <memory>

namespace tessaria::powers {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperWidget;

namespace {
// A clone of a template part, added to the card's group.
template <class T> T& cloneInto(const T& prototype, platform::scene::Group& group) {
    // Ownership of the clone passes to the group, so the returned reference is valid only while
    // the group keeps the part. The final cast throws std::bad_cast if the clone is not a T.
    std::unique_ptr<SuperWidget> copy = prototype.superClone();
    Actor& added = group.addActor(SuperWidget::toActor(std::move(copy)));
    added.setVisible(true);
    return dynamic_cast<T&>(added);
}

// The effects' common set-up: a point-sized burst, centred and untouchable, restarted at (x, y).
views::SFX::Place burstAt(float x, float y) {
    // The coordinates are captured by value because the returned function runs after burstAt has
    // ended.
    return [x, y](SuperWidget& widget) {
        Actor& actor = widget.actor();
        actor.setSize(1, 1);
        actor.setOrigin(0.5f, 0.5f);
        actor.toFront();
        actor.setTouchable(Touchable::disabled);
        actor.setPosition(x, y);
        // The cast gives null for a widget that is not a particle effect, which is then only
        // placed and shown.
        if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&actor)) {
            particles->reset();
            particles->start();
        }
        actor.setVisible(true);
    };
}
platform::scene::ActionPtr lasting(const Actions& a, Actor&) { return a.delay(5); }
// Repeats without end, so an effect given this action stays until freeHover clears it, while
// `lasting` runs out after 5 seconds.
platform::scene::ActionPtr endless(const Actions& a, Actor&) { return a.forever(a.delay(1)); }
} // namespace

// Returning a glow goes through the host's effect registry, so the host has to outlive a card that
// still holds one.
Card::~Card() { freeHover(); }

void Card::CardListener::enter(platform::scene::InputEvent&, float, float, int, Actor*) { card.onEnter(); }
void Card::CardListener::exit(platform::scene::InputEvent&, float, float, int, Actor*) { card.onExit(); }
bool Card::CardListener::mouseMoved(platform::scene::InputEvent&, float, float) {
    card.onMoved(*card.group);
    return true;
}
bool Card::CardListener::touchDown(platform::scene::InputEvent&, float, float, int, int) {
    card.onClicked(*card.group);
    return true;
}

void Card::createWidgets(PowerHost& host, platform::scene::Group& container) {
    createWidgets(host, container, cardType.getTxtTitle());
}

void Card::createWidgets(PowerHost& host, platform::scene::Group& container, std::string_view name) {
    createWidgets(host, host.getStageUI(), host.getStageUIFile(), container, name);
}

void Card::createWidgets(PowerHost& host, platform::scene::Stage& onStage, std::string_view file,
                         platform::scene::Group& container, std::string_view name) {
    ui = &host;
    stage = &onStage;
    const auto& root = onStage.getRoot();
    const auto& templ = findIn<SuperGroup>(root, file, names::GROUP_CARD_TEMPLATE);
    // The cast is null both when no actor has this name and when the one found is not a
    // SuperGroup; either way a new group is built.
    if (auto* earlier = dynamic_cast<SuperGroup*>(container.findActor(name))) {
        group = earlier;
        title = &findIn<SuperLabel>(*group, file, names::LBL_CARD_TITLE);
        description = &findIn<SuperLabel>(*group, file, names::LBL_CARD_DESCRIPTION);
        lblCardCount = &findIn<SuperLabel>(*group, file, names::LBL_CARD_COUNT);
        imgCardCount = &findIn<SuperImage>(*group, file, names::IMG_CARD_COUNT);
        border = &findIn<SuperImage>(*group, file, names::IMG_CARD_BORDER);
        disabled = &findIn<SuperImage>(*group, file, names::IMG_CARD_DISABLED);
        // The face is looked up without findIn and may be null here, which is why layout tests its
        // parts before touching them.
        face = dynamic_cast<SuperImage*>(group->findActor(names::IMG_CARD_FACE));
    } else {
        auto made = std::make_unique<SuperGroup>(templ.context());
        made->setName(std::string(name));
        made->setSize(templ.getWidth(), templ.getHeight());
        group = &container.addActor(std::move(made));
        const auto& faces = findIn<SuperGroup>(root, file, names::GROUP_CARD_FACES);
        face = &cloneInto(findIn<SuperImage>(faces, file, cardType.getImgNormal()), *group);
        // The clone gets one common name in place of the kind's image name, so that a later call
        // reusing this group can find it.
        face->setName(std::string(names::IMG_CARD_FACE));
        face->setPosition(0, 0);
        border = &cloneInto(findIn<SuperImage>(templ, file, names::IMG_CARD_BORDER), *group);
        title = &cloneInto(findIn<SuperLabel>(templ, file, names::LBL_CARD_TITLE), *group);
        description = &cloneInto(findIn<SuperLabel>(templ, file, names::LBL_CARD_DESCRIPTION), *group);
        imgCardCount = &cloneInto(findIn<SuperImage>(templ, file, names::IMG_CARD_COUNT), *group);
        lblCardCount = &cloneInto(findIn<SuperLabel>(templ, file, names::LBL_CARD_COUNT), *group);
        disabled = &cloneInto(findIn<SuperImage>(templ, file, names::IMG_CARD_DISABLED), *group);
    }
    layout();
    // A reused group may still carry the listener of an earlier build, which would report to that
    // build's card.
    group->removeListeners<CardListener>();
    group->addListener(std::make_unique<CardListener>(*this));
    group->setVisible(false);
    maximized = false;
}

// Runs for new and reused groups alike, so a reused card also gets fresh texts, a hidden border
// and a hidden veil.
void Card::layout() {
    border->setPosition(-30, -30);
    title->setPosition(28, 146);
    description->setPosition(28, 34);
    lblCardCount->setPosition(8, 397);
    imgCardCount->setPosition(-8, 350);
    title->setText(ui->message(cardType.getTxtTitle()));
    description->setText(ui->message(cardType.getTxtDescription()));
    description->setWrap(true);
    updateCardCount();
    // With the parts untouchable, pointer hits land on the group, which carries the listener.
    for (Actor* part : std::initializer_list<Actor*>{face, border, title, description, imgCardCount, lblCardCount})
        if (part != nullptr) part->setTouchable(Touchable::disabled);
    border->setVisible(false);
    // Each toFront puts its part above the ones before, so the final order is badge, count, title,
    // description and, on top, the veil.
    imgCardCount->toFront();
    lblCardCount->toFront();
    title->toFront();
    description->toFront();
    imgCardCount->setVisible(true);
    disabled->toFront();
    disabled->setTouchable(Touchable::enabled);
    disabled->setVisible(false);
    group->setTouchable(Touchable::enabled);
}

int Card::getCardCount() const { return ui == nullptr ? 0 : ui->getCardCount(cardType); }

void Card::updateCardCount() {
    if (lblCardCount == nullptr) return; // a card left out of its row has no widgets
    lblCardCount->setText(std::to_string(getCardCount()));
}

// Effects go beside the card in its own container, because their positions are worked out in that
// container's coordinates.
platform::scene::Group& Card::effectLayer() const {
    platform::scene::Group* parent = group->getParent();
    return parent != nullptr ? *parent : stage->getRoot();
}

void Card::updateCardCountFancy() {
    updateCardCount();
    // Up to −100 in 0.2 s and back to −140 in 0.3 s. Actions already on the group are not cleared,
    // and the card ends at its resting height wherever it started.
    const Actions a = stage->actions();
    group->addAction(a.sequence(a.moveTo(storedX, BOUNCE_Y, 0.2f, Interpolation::pow2Out),
                                a.moveTo(storedX, RESTING_Y, 0.3f, Interpolation::pow2In)));
    ui->getSFX().act(views::SFX::ID::CARD_COUNT_UPDATED, burstAt(storedX + 37, 175), lasting, effectLayer());
}

void Card::showCardCount(bool show) {
    lblCardCount->setVisible(show);
    imgCardCount->setVisible(show);
}

void Card::enable() { disabled->setVisible(false); }

void Card::disable() {
    // maximize brings the border to the front, so the veil has to be raised again to cover it.
    disabled->toFront();
    disabled->setVisible(true);
}

// Replaces all four handlers at once. The listener calls them without a test, so each must hold a
// function; pass an empty lambda for an event of no interest.
void Card::setEventHandlers(Callback enter, Callback exit, ActorCallback moved, ActorCallback clicked) {
    onEnter = std::move(enter);
    onExit = std::move(exit);
    onMoved = std::move(moved);
    onClicked = std::move(clicked);
}

// Clearing the pointer makes a second call do nothing, so callers need not check whether a glow is
// showing.
void Card::freeHover() {
    if (partHover == nullptr || ui == nullptr) return;
    partHover->actor().clearActions();
    ui->getSFX().free(views::SFX::ID::CARD_HOVER, *partHover);
    partHover = nullptr;
}

void Card::maximize(float y) {
    freeHover();
    // The glow is placed from the card's height before the move: with storedX 200 and the card at
    // −140 it stands at (256, 160), while the card slides to x 164.
    partHover = ui->getSFX().act(views::SFX::ID::CARD_HOVER, burstAt(storedX + 56, group->getY() + 300), endless,
                                 effectLayer());
    const Actions a = stage->actions();
    group->clearActions();
    group->addAction(a.moveTo(storedX - 36, y, 0.1f));
    border->setVisible(true);
    border->toFront();
    group->setVisible(true);
    group->toFront();
    maximized = true;
    // Bringing the group to the front would leave the glow beneath the card, so it is raised last.
    if (partHover != nullptr) partHover->actor().toFront();
}

void Card::minimize(float y) {
    freeHover();
    border->setVisible(false);
    const Actions a = stage->actions();
    // Drops a raise still in progress, which would otherwise compete with this move.
    group->clearActions();
    group->addAction(a.moveTo(storedX, y, 0.2f));
    group->setVisible(true);
    maximized = false;
}

void Card::used(Callback callback) {
    freeHover();
    // Uses the card's present position instead of storedX, since a raised card stands 36 to the
    // left of it.
    ui->getSFX().act(views::SFX::ID::CARD_CLICKED, burstAt(group->getX() + 100, group->getY() + 170), lasting,
                     effectLayer());
    updateCardCount();
    const Actions a = stage->actions();
    // The callback is queued as an action on the group, so it runs when the group next processes
    // its actions and not inside this call.
    group->addAction(a.run(std::move(callback)));
}

// Shifts the children together until the highest top edge meets the group's own. With a height of
// 400 and a highest edge at 430 the shift is −30; at 380 it is +20. Hidden children count too.
void Card::addGroupBottomMargin() {
    float top = 0;
    for (Actor* child : group->getChildren()) top = std::max(top, child->getY() + child->getHeight());
    const float shift = group->getHeight() - top;
    for (Actor* child : group->getChildren()) child->moveBy(0, shift);
}

} // namespace tessaria::powers
