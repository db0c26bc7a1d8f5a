#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace noughts::inline ui {

// Where a list shown a page of rows at a time stands: the page in view and where its page
// buttons lead.
class ListPages {
public:
    explicit constexpr ListPages(int32_t rowsPerPage) : rows_(rowsPerPage) {}

    int32_t page() const { return page_; }
    void First() { page_ = 0; }
    // Back to the last page when the list has become shorter.
    void Clamp(int32_t count) { page_ = std::min(page_, std::max(0, (count - 1) / rows_)); }
    // Each answers whether the page changed.
    bool Previous() {
        if (page_ == 0) {
            return false;
        }
        --page_;
        return true;
    }
    bool Next(int32_t count) {
        if ((page_ + 1) * rows_ >= count) {
            return false;
        }
        ++page_;
        return true;
    }
    int32_t Pages(int32_t count) const { return std::max(1, (count + rows_ - 1) / rows_); }
    bool HasPrevious() const { return page_ > 0; }
    bool HasNext(int32_t count) const { return page_ + 1 < Pages(count); }
    // The list's index of row `row` of the page in view.
    int32_t IndexOf(int32_t row) const { return page_ * rows_ + row; }
    // "Page 2 of 3"; nothing for an empty list.
    std::string Line(int32_t count) const {
        return count == 0
                   ? std::string()
                   : "Page " + std::to_string(page_ + 1) + " of " + std::to_string(Pages(count));
    }

private:
    int32_t rows_;
    int32_t page_ = 0;
};

}  // namespace noughts::ui
