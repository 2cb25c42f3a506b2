#include "engine/data/read_errors.h"

#include "engine/locale.h"
#include "platform/data/fetch_stop.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr int kReadCancelledTextId = 55720;
constexpr int kValueTooLargeTextId = 55721;
constexpr int kFieldValueTooLargeTextId = 55722;

}  // namespace

std::optional<std::string> ReadCancelledText(const std::exception &error) {
    const auto *cancelled = dynamic_cast<const rtl::EFetchCancelled *>(&error);
    if (cancelled == nullptr) return std::nullopt;
    return rtl::Format(LoadResourceText(kReadCancelledTextId), {cancelled->DataSetName()});
}

std::string ReadErrorText(const std::exception &error) {
    const auto *tooLarge = dynamic_cast<const rtl::EValueTooLarge *>(&error);
    if (!tooLarge) return error.what();
    const int limitMegabytes = static_cast<int>(rtl::kMaxCellBytes >> 20);
    if (tooLarge->FieldName().empty())
        return rtl::Format(LoadResourceText(kValueTooLargeTextId),
                           {tooLarge->Record(), tooLarge->DataSetName(), limitMegabytes});
    return rtl::Format(LoadResourceText(kFieldValueTooLargeTextId),
                       {tooLarge->Record(), tooLarge->DataSetName(), tooLarge->FieldName(), limitMegabytes});
}

}  // namespace vl
