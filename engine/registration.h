#pragma once

#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "platform/exceptions.h"

// The tables through which add-in units extend the engine and the designer: object kinds,
// export filters, designer tools and function libraries. Each holds at most 64 rows; the
// count says how many are used. This program registers only its two function libraries.
namespace vl {

class TvlView;
class TvlExportFilter;
class TvlFunctionLibrary;

// An object kind made by class name (stream type code 10), with its designer button.
struct TvlAddInObjectInfo {
    std::string ClassName;
    std::function<TvlView *()> Create;
    QImage ButtonGlyph;
    std::string ButtonHint;  // a text that is a number is read as that resource text
    bool ButtonHidden = false;
};

// An export filter, offered in the preview's save dialog as "Description|*.ext".
struct TvlExportFilterInfo {
    TvlExportFilter *Filter = nullptr;
    std::string FilterDesc;
    std::string FilterExt;
};

// A command the designer offers in its tools menu and toolbar.
struct TvlToolsInfo {
    std::string Caption;  // a text that is a number is read as that resource text
    QImage Glyph;
    std::function<void()> OnClick;
};

inline constexpr int kMaxRegisteredRows = 64;

template <typename Row>
class TvlRegistrationTable {
public:
    explicit TvlRegistrationTable(const char *what) : what_(what) {}

    int Count() const { return count_; }
    const Row &operator[](int index) const { return rows_.at(CheckedIndex(index)); }
    Row &operator[](int index) { return rows_.at(CheckedIndex(index)); }

    // Appends a row and returns its index; a 65th row is refused.
    int Add(Row row) {
        if (count_ >= kMaxRegisteredRows)
            throw rtl::EInvalidOperation("Cannot register more than " + std::to_string(kMaxRegisteredRows) +
                                         " " + what_);
        rows_[static_cast<std::size_t>(count_)] = std::move(row);
        return count_++;
    }

    // Removes a row; the rows after it move up.
    void Delete(int index) {
        for (int i = CheckedIndex(index); i + 1 < count_; ++i)
            rows_[static_cast<std::size_t>(i)] = std::move(rows_[static_cast<std::size_t>(i) + 1]);
        rows_[static_cast<std::size_t>(--count_)] = Row();
    }

    // The index of the first row the predicate accepts, -1 when none does.
    template <typename Predicate>
    int IndexOf(Predicate accepts) const {
        for (int i = 0; i < count_; ++i)
            if (accepts(rows_[static_cast<std::size_t>(i)])) return i;
        return -1;
    }

    void Clear() {
        for (int i = 0; i < count_; ++i) rows_[static_cast<std::size_t>(i)] = Row();
        count_ = 0;
    }

    const Row *begin() const { return rows_.data(); }
    const Row *end() const { return rows_.data() + count_; }

private:
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= count_)
            throw rtl::EListError("Index " + std::to_string(index) + " is outside the " +
                                  std::to_string(count_) + " registered " + what_);
        return static_cast<std::size_t>(index);
    }

    const char *what_;
    std::array<Row, kMaxRegisteredRows> rows_{};
    int count_ = 0;
};

inline TvlRegistrationTable<TvlAddInObjectInfo> AddInObjects("add-in objects");
inline TvlRegistrationTable<TvlExportFilterInfo> ExportFilters("export filters");
inline TvlRegistrationTable<TvlToolsInfo> DesignerTools("designer tools");
inline TvlRegistrationTable<TvlFunctionLibrary *> FunctionLibraries("function libraries");

}  // namespace vl
