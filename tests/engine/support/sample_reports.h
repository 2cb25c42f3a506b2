#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <string>

#include "engine/data/db_dataset.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/component.h"
#include "platform/data/sql_dataset.h"
#include "platform/strings.h"
#include "tools/envelopes/envelope_template.h"

// Reports built in code that the speed benchmarks time and the prepared-page tests compare
// byte for byte: a two-pass list, a grouped report with sums and an envelope per record of
// a SQLite table. Each replaces the report's template; the engine must be started.
namespace vl_samples {

inline vl::TvlBandView &AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
                                const std::string &source = "", uint16_t flags = 0) {
    auto band = std::make_unique<vl::TvlBandView>();
    band->SetBandType(type);
    band->Name = name;
    band->SetBounds(0, y, 700, height);
    band->Flags = flags;
    band->FormatText = source;
    vl::TvlBandView &added = *band;
    page.Add(std::move(band));
    return added;
}

inline vl::TvlMemoView &AddMemo(vl::TvlPage &page, const std::string &name, int x, int y, int width,
                                int height, const std::string &text) {
    auto memo = std::make_unique<vl::TvlMemoView>();
    memo->Name = name;
    memo->SetBounds(x, y, width, height);
    memo->Memo.SetText(text);
    vl::TvlMemoView &added = *memo;
    page.Add(std::move(memo));
    return added;
}

inline vl::TvlPage &AddA4Page(vl::TvlReport &report) {
    report.Clear();
    report.Pages().Clear();
    vl::TvlPage &page = *report.Pages().Add();
    page.LeftMargin_units = page.TopMargin_units = 20;
    page.RightMargin_units = page.BottomMargin_units = 20;
    page.Name = "Page1";
    return page;
}

// An A4 list in two passes: a page header with a title and "Page [PAGE#] of [TOTALPAGES]", a
// master data band of height 17 over counted records with six texts on [LINE#], a footer.
inline void FillListReport(vl::TvlReport &report, int records) {
    vl::TvlPage &page = AddA4Page(report);
    report.TwoPass = -1;
    AddBand(page, vl::btPageHeader, "PageHeader1", 0, 40, "", vl::bfOnFirstPage);
    AddMemo(page, "Title", 20, 0, 300, 18, "Customer list");
    AddMemo(page, "PageOf", 450, 0, 250, 18, "Page [PAGE#] of [TOTALPAGES]");
    AddBand(page, vl::btMasterData, "MasterData1", 100, 17, std::to_string(records));
    AddMemo(page, "Line", 20, 100, 60, 17, "[LINE#]");
    AddMemo(page, "Triple", 80, 100, 100, 17, "[LINE# * 3]");
    AddMemo(page, "Eighth", 180, 100, 100, 17, "[LINE# / 8]");
    AddMemo(page, "Shifted", 280, 100, 100, 17, "[LINE# + 0.25]");
    AddMemo(page, "Number", 380, 100, 150, 17, "No. [LINE#]");
    AddMemo(page, "Before", 530, 100, 150, 17, "[LINE# - 1] before");
    AddBand(page, vl::btPageFooter, "PageFooter1", 1000, 20, "", vl::bfOnFirstPage | vl::bfOnLastPage);
    AddMemo(page, "Footer", 20, 1000, 300, 18, "Printed list");
}

// The same list with longer texts, about 60 glyphs a record: a customer, a street and an
// amount beside the line number. The customer's text nearly fills its box.
inline void FillWideListReport(vl::TvlReport &report, int records) {
    vl::TvlPage &page = AddA4Page(report);
    report.TwoPass = -1;
    AddBand(page, vl::btPageHeader, "PageHeader1", 0, 40, "", vl::bfOnFirstPage);
    AddMemo(page, "Title", 20, 0, 300, 18, "Customer addresses");
    AddMemo(page, "PageOf", 450, 0, 250, 18, "Page [PAGE#] of [TOTALPAGES]");
    AddBand(page, vl::btMasterData, "MasterData1", 100, 17, std::to_string(records));
    AddMemo(page, "Line", 20, 100, 60, 17, "[LINE#]");
    AddMemo(page, "Customer", 80, 100, 130, 17, "Customer no. [LINE# * 7]");
    AddMemo(page, "Street", 210, 100, 200, 17, "[LINE# / 4] Harbour Road");
    AddMemo(page, "Amount", 410, 100, 150, 17, "[LINE# * 1.25] paid");
    AddBand(page, vl::btPageFooter, "PageFooter1", 1000, 20, "", vl::bfOnFirstPage | vl::bfOnLastPage);
    AddMemo(page, "Footer", 20, 1000, 300, 18, "Printed list");
}

// A master data report over counted records with groups of ten: page header and footer with
// page numbers, a group header and a footer summing an amount, six texts a record. The fields
// Amount, Group, Customer and City come from the report's OnGetValue.
inline void FillGroupedReport(vl::TvlReport &report, int records) {
    vl::TvlPage &page = AddA4Page(report);
    report.OnGetValue = [](const std::string &parName, rtl::Variant &value) {
        const std::string name = rtl::UpperCase(parName);
        vl::TvlBand *band = vl::CurrentPage ? vl::CurrentPage->Bands[vl::btMasterData] : nullptr;
        const int record = band && band->DataSource ? band->DataSource->RecNo() : 0;
        if (name == "AMOUNT")
            value = record % 7;
        else if (name == "GROUP")
            value = record / 10;
        else if (name == "CUSTOMER")
            value = "Customer " + std::to_string(record);
        else if (name == "CITY")
            value = "City " + std::to_string(record % 50);
    };
    AddBand(page, vl::btPageHeader, "PageHeader1", 0, 20, "", vl::bfOnFirstPage);
    AddMemo(page, "PageTitle", 20, 0, 300, 18, "Page [PAGE#]");
    AddBand(page, vl::btGroupHeader, "GroupHeader1", 50, 20, "[Group]");
    AddMemo(page, "GroupTitle", 20, 50, 300, 18, "Group [Group]");
    AddBand(page, vl::btMasterData, "MasterData1", 100, 20, std::to_string(records));
    AddMemo(page, "Line", 20, 100, 60, 18, "[LINE#]");
    AddMemo(page, "Customer", 80, 100, 150, 18, "[Customer]");
    AddMemo(page, "City", 230, 100, 120, 18, "[City]");
    AddMemo(page, "Amount", 350, 100, 80, 18, "[Amount]");
    AddMemo(page, "Through", 430, 100, 80, 18, "[LINETHROUGH#]");
    AddMemo(page, "Fixed", 510, 100, 150, 18, "paid");
    AddBand(page, vl::btGroupFooter, "GroupFooter1", 150, 20);
    AddMemo(page, "GroupSum", 20, 150, 300, 18, "Sum [SUM([Amount])]");
    AddBand(page, vl::btPageFooter, "PageFooter1", 1000, 20, "", vl::bfOnFirstPage | vl::bfOnLastPage);
    AddMemo(page, "PageNumber", 20, 1000, 300, 18, "Page [PAGE#]");
}

// Writes a table "addresses" (id, name, address, postcode) of `records` rows into a SQLite
// file and opens it as the connection of that name.
inline bool WriteAddressTable(const std::string &connection, const std::string &fileName, int records) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", QString::fromStdString(connection));
    db.setDatabaseName(QString::fromStdString(fileName));
    if (!db.open()) return false;
    QSqlQuery q(db);
    if (!q.exec("CREATE TABLE addresses (id INTEGER, name TEXT, address TEXT, postcode TEXT)")) return false;
    db.transaction();
    if (!q.prepare("INSERT INTO addresses VALUES (?, ?, ?, ?)")) return false;
    for (int i = 1; i <= records; ++i) {
        q.addBindValue(i);
        q.addBindValue(QString::fromUtf8("张三 %1").arg(i));
        q.addBindValue(QString::fromUtf8("北京市海淀区中关村大街 %1 号").arg(i % 300 + 1));
        q.addBindValue(QString::number(100000 + i % 90000));
        if (!q.exec()) return false;
    }
    return db.commit();
}

// The DL envelope template with its texts bound to the table "addresses" of the connection,
// one envelope a row: a master data band over the whole envelope holds every object. The
// data components are owned by `owner`, the report's own owner, where bands find them.
inline void FillEnvelopeReport(vl::TvlReport &report, rtl::TComponent &owner, const std::string &connection) {
    const vl_envelopes::EnvelopeSize &size = vl_envelopes::kEnvelopeSizes[1];
    vl_envelopes::FillEnvelopeTemplate(report, size);
    auto *table = new rtl::TSqlDataSet(&owner);
    table->SetName("Addresses");
    table->SetConnectionName(connection);
    table->SetTableName("addresses");
    auto *source = new vl::TvlDBDataSet(&owner);
    source->SetName("AddressSource");
    source->SetDataSet(table);

    vl::TvlPage &page = *report.Pages().Page(0);
    const auto setText = [&page](const std::string &name, const std::string &text) {
        if (auto *memo = dynamic_cast<vl::TvlMemoView *>(page.FindObject(name)))
            memo->Memo.SetText(rtl::FromUtf8(text));
    };
    setText("AddresseeAddress", "[Addresses.address]");
    setText("AddresseeName", "[Addresses.name] 先生（收）");
    for (int i = 1; i <= 6; ++i)
        setText("AddresseePostcode" + std::to_string(i),
                "[COPY([Addresses.postcode], " + std::to_string(i) + ", 1)]");
    auto band = std::make_unique<vl::TvlBandView>();
    band->SetBandType(vl::btMasterData);
    band->Name = "MasterData1";
    band->SetBounds(0, 0, vl_envelopes::Units(size.LongSide_mm), vl_envelopes::Units(size.ShortSide_mm) - 2);
    band->FormatText = "AddressSource";
    page.Add(std::move(band));
}

}  // namespace vl_samples
