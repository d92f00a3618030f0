/*
 * Stores a chain shape as a link code between each two consecutive slots, and enumerates the
 * shapes a chain of a given size can take. FullSet::form walks depth first, turning codes into row
 * and column steps, and registers each path of the full length that visits no cell twice. It must
 * run before getRandom or find can yield a formed shape, and running it again invalidates the
 * references and pointers they took from the set.
 */
#include "series/boards/PlayChainMorphology.h"

#include <algorithm>

namespace tessaria::boards {
namespace {

struct Step {
    int rows;
    int cols;
};

// Indexed by link code; 2 and 6 are no step.
constexpr std::array<Step, PlayChainMorphology::LINK_CODES> STEPS{{
    {2, 0}, {1, 1}, {0, 0}, {-1, 1}, {-2, 0}, {-1, -1}, {0, 0}, {1, -1}}};

} // namespace

PlayChainMorphology::PlayChainMorphology(std::span<const int> codes) {
    // A chain has one more cell than links, so 3 codes ask for size 4. The size comes first
    // because set refuses more codes than there are links.
    resize(static_cast<int>(codes.size()) + 1);
    set(codes);
}

void PlayChainMorphology::checkCode(int code) {
    if (code < 0 || code >= LINK_CODES)
        throw std::out_of_range("link code " + std::to_string(code) + " is not one of 0 to 7");
}

// The pair is named by its first slot: 3 links allow (0, 1), (1, 2) and (2, 3).
void PlayChainMorphology::checkIndex(int i, int j) const {
    if (j != i + 1)
        throw std::invalid_argument("chain shape links join consecutive slots, not " + std::to_string(i) + " and " +
                                    std::to_string(j));
    if (i < 0 || i >= linkCount_)
        throw std::out_of_range("chain shape of " + std::to_string(linkCount_) + " links has no link " +
                                std::to_string(i));
}

void PlayChainMorphology::set(int index, int code) {
    if (index < 0 || index >= linkCount_)
        throw std::out_of_range("chain shape of " + std::to_string(linkCount_) + " links has no link " +
                                std::to_string(index));
    checkCode(code);
    links_[static_cast<std::size_t>(index)] = code;
}

// Fewer codes than links leave the later links unchanged. A bad code throws midway, with the codes
// before it already stored.
void PlayChainMorphology::set(std::span<const int> codes) {
    if (static_cast<int>(codes.size()) > linkCount_)
        throw std::out_of_range(std::to_string(codes.size()) + " links do not fit a chain shape of " +
                                std::to_string(linkCount_));
    for (std::size_t i = 0; i < codes.size(); ++i) set(static_cast<int>(i), codes[i]);
}

int PlayChainMorphology::getLeftLink(int i, int j) const {
    checkIndex(i, j);
    return links_[static_cast<std::size_t>(i)];
}

// The same link seen from slot j: code 1, a step of (1, 1), becomes code 5, a step of (-1, -1).
int PlayChainMorphology::getRightLink(int i, int j) const { return reverseLink(getLeftLink(i, j)); }

std::vector<int> PlayChainMorphology::getRotated() const {
    std::vector<int> rotated;
    rotated.reserve(static_cast<std::size_t>(linkCount_));
    for (const int code : getLinks()) rotated.push_back(getRightRotatedLink(code));
    return rotated;
}

// The lengths must match too, so a mere prefix is not compatible.
bool PlayChainMorphology::isCompatible(std::span<const int> codes) const {
    const auto links = getLinks();
    return std::equal(links.begin(), links.end(), codes.begin(), codes.end());
}

std::string PlayChainMorphology::toString() const {
    std::string text = "[";
    for (int i = 0; i < linkCount_; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(links_[static_cast<std::size_t>(i)]);
    }
    return text + "]";
}

PlayChainMorphology PlayChainMorphology::createLinearHorizontal(int cellCount) {
    PlayChainMorphology shape(cellCount);
    // Code 2 moves nothing in transformRowCol, so this shape cannot be traced into cells there.
    for (int i = 0; i < shape.linkCount_; ++i) shape.links_[static_cast<std::size_t>(i)] = 2;
    return shape;
}

// Counts up through the codes but skips 2 and 6, giving the cycle 0, 1, 3, 4, 5, 7, 0.
int PlayChainMorphology::getRightRotatedLink(int code) {
    int rotated = code + 1;
    if (rotated == 2 || rotated == 6) ++rotated;
    return rotated >= LINK_CODES ? 0 : rotated;
}

int PlayChainMorphology::reverseLink(int code) { return code < 4 ? code + 4 : code - 4; }

void PlayChainMorphology::transformRowCol(int code, RowCol& rowCol) {
    if (!isStep(code)) return;
    const Step step = STEPS[static_cast<std::size_t>(code)];
    rowCol.first += step.rows;
    rowCol.second += step.cols;
}

// ---- the full set -------------------------------------------------------------------------

void PlayChainMorphology::FullSet::form(int cellCount) {
    set_.clear();
    stack_.clear();
    takenRows_.clear();
    takenCols_.clear();
    // There is no link to place: the set stays empty and getRandom falls back to DEFAULT.
    if (cellCount <= 1) return;
    // The start counts as taken: codes 0, 3, 5 lead to (2, 0), (1, 1) and back to (0, 0), so that
    // path is dropped.
    addRowCol(0, 0);
    form(DIRECTIONS, 0, 0, cellCount - 1);
    takenRows_.clear();
    takenCols_.clear();
}

void PlayChainMorphology::FullSet::form(std::span<const int> directions, int row, int col, int linksLeft) {
    if (linksLeft == 0) {
        registerSet();
        return;
    }
    for (const int d : directions) {
        transformRowCol(d, row, col);
        if (isRowColTaken(nextRow_, nextCol_)) continue;
        const int reachedRow = nextRow_;
        const int reachedCol = nextCol_;
        addRowCol(reachedRow, reachedCol);
        stack_.push_back(d);
        // A path never steps straight back onto the cell it came from.
        std::array<int, DIRECTIONS.size() - 1> onward{};
        std::size_t n = 0;
        // The array has room for one direction fewer than DIRECTIONS, which therefore must contain
        // the opposite of d.
        for (const int next : DIRECTIONS)
            if (next != reverseLink(d)) onward[n++] = next;
        form(onward, reachedRow, reachedCol, linksLeft - 1);
        // The code and its cell are undone together, so the next direction starts from the same
        // path.
        stack_.pop_back();
        takenRows_.pop_back();
        takenCols_.pop_back();
    }
}

void PlayChainMorphology::FullSet::addRowCol(int row, int col) {
    takenRows_.push_back(row);
    takenCols_.push_back(col);
}

bool PlayChainMorphology::FullSet::isRowColTaken(int row, int col) const {
    for (std::size_t i = 0; i < takenRows_.size(); ++i)
        if (takenRows_[i] == row && takenCols_[i] == col) return true;
    return false;
}

void PlayChainMorphology::FullSet::registerSet() {
    if (!stack_.empty()) set_.emplace_back(std::span<const int>(stack_));
}

void PlayChainMorphology::FullSet::transformRowCol(int code, int row, int col) {
    rowCol_.set(row, col);
    PlayChainMorphology::transformRowCol(code, rowCol_);
    nextRow_ = rowCol_.first;
    nextCol_ = rowCol_.second;
}

const PlayChainMorphology& PlayChainMorphology::FullSet::getRandom(platform::Random& random) const {
    if (set_.empty()) return DEFAULT;
    return set_[static_cast<std::size_t>(random.nextInt(static_cast<int>(set_.size())))];
}

const PlayChainMorphology* PlayChainMorphology::FullSet::find(std::span<const int> codes) const {
    for (const PlayChainMorphology& shape : set_)
        if (shape.isCompatible(codes)) return &shape;
    return nullptr;
}

} // namespace tessaria::boards
