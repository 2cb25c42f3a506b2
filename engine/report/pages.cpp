/*
 * Holds the template pages as owned pointers in order. Clear and Delete first reset the global
 * CurrentPage when it names the page being freed. Every indexed operation is checked against the
 * current count and raises EListError, naming the operation.
 */
#include "engine/report/pages.h"

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "platform/exceptions.h"

namespace vl {

TvlPages::~TvlPages() {
    Clear();
}

void TvlPages::CheckIndex(int index, const char *what) const {
    // Example: with 3 pages, Page(3) raises "Page: the template has no page 3 (it has 3)".
    if (index < 0 || index >= Count())
        throw rtl::EListError(std::string(what) + ": the template has no page " + std::to_string(index) +
                              " (it has " + std::to_string(Count()) + ")");
}

TvlPage *TvlPages::Page(int index) const {
    CheckIndex(index, "Page");
    return pages_[static_cast<std::size_t>(index)].get();
}

int TvlPages::IndexOf(const TvlPage *page) const {
    for (int i = 0; i < Count(); ++i)
        if (pages_[static_cast<std::size_t>(i)].get() == page) return i;
    return -1;
}

void TvlPages::Clear() {
    // Pages go last first, so a page never outlives one added after it.
    while (!pages_.empty()) {
        // This runs before pop_back frees the page, so CurrentPage never points at freed memory.
        ForgetIfCurrent(pages_.back().get());
        pages_.pop_back();
    }
}

void TvlPages::ForgetIfCurrent(const TvlPage *page) {
    if (CurrentPage == page) CurrentPage = nullptr;
}

TvlPage *TvlPages::Add() {
    return Add(std::make_unique<TvlPage>(DefaultPaperSize, 0, 0, kDefaultBin, kPortrait));
}

TvlPage *TvlPages::Add(std::unique_ptr<TvlPage> page) {
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

void TvlPages::Delete(int index) {
    CheckIndex(index, "Delete");
    ForgetIfCurrent(pages_[static_cast<std::size_t>(index)].get());
    pages_.erase(pages_.begin() + index);
}

void TvlPages::Move(int from, int to) {
    CheckIndex(from, "Move");
    CheckIndex(to, "Move");
    // After the erase, inserting at `to` puts the page at index `to` in the final order: moving 0
    // to 2 in [A,B,C] gives [B,C,A].
    std::unique_ptr<TvlPage> page = std::move(pages_[static_cast<std::size_t>(from)]);
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + to, std::move(page));
}

std::unique_ptr<TvlPage> TvlPages::Release(int index) {
    CheckIndex(index, "Release");
    std::unique_ptr<TvlPage> page = std::move(pages_[static_cast<std::size_t>(index)]);
    pages_.erase(pages_.begin() + index);
    return page;
}

}  // namespace vl
