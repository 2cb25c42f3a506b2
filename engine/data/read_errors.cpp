/*
 * Turns errors from reading records into the message text of a run. A read stop is told apart by
 * its type, and a too-large error is worded from the string table with the limit in whole
 * megabytes.
 */
#include "engine/data/read_errors.h"

#include "engine/locale.h"
#include "platform/data/fetch_stop.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr int kFieldValueTooLargeTextId = 55722;
constexpr int kRecordTooLargeTextId = 55723;
constexpr int kSomeRecordTooLargeTextId = 55724;

}  // namespace

bool IsReadStop(const std::exception &error) {
    return dynamic_cast<const rtl::EFetchCancelled *>(&error) != nullptr;
}

std::string ReadErrorText(const std::exception &error) {
    const auto *tooLarge = dynamic_cast<const rtl::EValueTooLarge *>(&error);
    if (!tooLarge) return error.what();
    // Shifting by 20 truncates: a 104857600-byte limit gives 100, and 1.5 MB gives 1.
    const int limitMegabytes = static_cast<int>(tooLarge->LimitBytes() >> 20);
    // The most specific wording wins: a named field first, then a record number above zero, else
    // the dataset alone.
    if (!tooLarge->FieldName().empty())
        return rtl::Format(
            LoadResourceText(kFieldValueTooLargeTextId),
            {tooLarge->Record(), tooLarge->DataSetName(), limitMegabytes, tooLarge->FieldName()});
    if (tooLarge->Record() > 0)
        return rtl::Format(LoadResourceText(kRecordTooLargeTextId),
                           {tooLarge->Record(), tooLarge->DataSetName(), limitMegabytes});
    return rtl::Format(LoadResourceText(kSomeRecordTooLargeTextId),
                       {tooLarge->DataSetName(), limitMegabytes});
}

}  // namespace vl
