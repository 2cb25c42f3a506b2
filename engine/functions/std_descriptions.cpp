/*
 * Records the standard library's descriptions from one fixed table. Each row gives a name and two
 * text ids, which are loaded in the current language when AddDescriptions runs. The table's order
 * is the order of addition, so it decides which record GetDescription finds and the order that
 * Count and operator[] expose. It differs from the library's call table, which fixes the function
 * numbers.
 */
#include <iterator>

#include "engine/functions/std_library.h"
#include "engine/locale.h"

namespace vl {

namespace {

// Category texts.
constexpr int kAggregate = 55349;
constexpr int kDateAndTime = 55350;
constexpr int kString = 55351;
constexpr int kOther = 55352;
constexpr int kMath = 55353;
constexpr int kBoolean = 55354;
constexpr int kInterpreter = 55355;
constexpr int kReportInfo = 55622;

// Holds ids rather than texts, so the texts are looked up only when descriptions are recorded.
struct DescriptionRow {
    const char *name;
    int categoryTextId;
    int descriptionTextId;  // "syntax/description"
};

// In order of addition: first the library's own functions (with the two date conversions the
// parser computes), then the names that the parser, the report and the scripts compute.
constexpr DescriptionRow kDescriptions[] = {
    {"AVG", kAggregate, 55360},
    {"COUNT", kAggregate, 55361},
    {"DAYOF", kDateAndTime, 55362},
    {"FORMATDATETIME", kString, 55363},
    {"FORMATFLOAT", kString, 55364},
    {"FORMATTEXT", kString, 55416},
    {"INPUT", kOther, 55365},
    {"LENGTH", kString, 55366},
    {"LOWERCASE", kString, 55367},
    {"MAX", kAggregate, 55368},
    {"MIN", kAggregate, 55369},
    {"MONTHOF", kDateAndTime, 55370},
    {"NAMECASE", kString, 55371},
    {"STRTODATE", kDateAndTime, 55372},
    {"STRTOTIME", kDateAndTime, 55373},
    {"SUM", kAggregate, 55374},
    {"TRIM", kString, 55375},
    {"UPPERCASE", kString, 55376},
    {"YEAROF", kDateAndTime, 55377},
    {"MAXNUM", kMath, 55412},
    {"MINNUM", kMath, 55413},
    {"POS", kString, 55414},
    {"MESSAGEBOX", kOther, 55415},
    {"IF", kOther, 55378},
    {"COPY", kString, 55379},
    {"MOD", kMath, 55380},
    {"STR", kString, 55381},
    {"NOT", kBoolean, 55382},
    {"AND", kBoolean, 55383},
    {"OR", kBoolean, 55384},
    {"ROUND", kMath, 55385},
    {"FRAC", kMath, 55386},
    {"INT", kMath, 55387},
    {"TRUE", kBoolean, 55388},
    {"FALSE", kBoolean, 55389},
    {"PAGE#", kOther, 55390},
    {"DATE", kDateAndTime, 55391},
    {"TIME", kDateAndTime, 55392},
    {"LINE#", kOther, 55393},
    {"LINETHROUGH#", kOther, 55394},
    {"COLUMN#", kOther, 55395},
    {"TOTALPAGES", kOther, 55396},
    {"REPORTCOMMENT", kReportInfo, 55623},
    {"REPORTNAME", kReportInfo, 55624},
    {"REPORTAUTOR", kReportInfo, 55625},
    {"VMAJOR", kReportInfo, 55626},
    {"VMINOR", kReportInfo, 55627},
    {"VRELEASE", kReportInfo, 55628},
    {"VBUILD", kReportInfo, 55629},
    {"REPORTDATE", kReportInfo, 55630},
    {"REPORTLASTCHANGE", kReportInfo, 55631},
    {"MROK", kInterpreter, 55397},
    {"MRCANCEL", kInterpreter, 55398},
    {"CURY", kInterpreter, 55399},
    {"FREESPACE", kInterpreter, 55400},
    {"FINALPASS", kInterpreter, 55401},
    {"PAGEHEIGHT", kInterpreter, 55402},
    {"PAGEWIDTH", kInterpreter, 55403},
    {"PROGRESS", kInterpreter, 55404},
    {"MODALRESULT", kInterpreter, 55405},
    {"STOPREPORT", kInterpreter, 55406},
    {"NEWPAGE", kInterpreter, 55407},
    {"NEWCOLUMN", kInterpreter, 55408},
    {"SHOWBAND", kInterpreter, 55409},
    {"INC", kInterpreter, 55410},
    {"DEC", kInterpreter, 55411},
};
// Keeps the table and the count that the library's header announces in step; adding a row needs
// both changed.
static_assert(std::size(kDescriptions) == TvlStdFunctionLibrary::kDescriptionCount);

}  // namespace

// Every row is recorded under this library, including names it does not compute, so removing the
// library removes them too. The registry skips a row whose category text loads empty or whose name
// is already recorded, and nothing is recorded while InstalledFunctions does not exist.
void TvlStdFunctionLibrary::AddDescriptions() {
    for (const DescriptionRow &row : kDescriptions)
        AddFunctionDesc(row.name, LoadResourceText(row.categoryTextId),
                        LoadResourceText(row.descriptionTextId));
}

}  // namespace vl
