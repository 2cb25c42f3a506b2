#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "engine/data/db_dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/report/report.h"
#include "platform/component.h"
#include "platform/data/sql_dataset.h"
#include "tests/designer/support/designer_fixture.h"

// A designer test over a form as a program has one: the report beside two SQLite tables
// (customers, orders) and a data source DS1 over the customers. The form is registered with
// the screen, so names such as "Form1.Table1" resolve; the report is the engine's master.
namespace vl_test {

class DictionaryFormFixture : public DesignerFixture {
protected:
    static constexpr const char *kConnection = "dictionary_tests";

    DictionaryFormFixture() {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
            db.setDatabaseName(":memory:");
            db.open();
            QSqlQuery q(db);
            q.exec("CREATE TABLE customers (id INTEGER, name TEXT, city TEXT)");
            q.exec("INSERT INTO customers VALUES (1, 'Ann', 'Oslo')");
            q.exec("CREATE TABLE orders (id INTEGER, total REAL)");
        }
        form = std::make_unique<rtl::TComponent>();
        form->SetName("Form1");
        rtl::Screen().RegisterForm(form.get());
        customers = AddTable("Table1", "customers");
        orders = AddTable("Table2", "orders");
        source = new vl::TvlDBDataSet(form.get());
        source->SetName("DS1");
        source->SetDataSet(customers);
        report = new vl::TvlReport(form.get());
        report->Pages().Clear();
        report->Pages().Add()->Name = "Page1";
        vl::MasterReport = report;
    }

    ~DictionaryFormFixture() override {
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
        rtl::Screen().UnregisterForm(form.get());
        form.reset();
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    rtl::TSqlDataSet *AddTable(const std::string &name, const std::string &table) {
        auto *dataSet = new rtl::TSqlDataSet(form.get());
        dataSet->SetName(name);
        dataSet->SetConnectionName(kConnection);
        dataSet->SetTableName(table);
        return dataSet;
    }

    vl::TvlDataDictionary &Dictionary() { return report->Dictionary(); }

    std::unique_ptr<rtl::TComponent> form;
    rtl::TSqlDataSet *customers = nullptr;
    rtl::TSqlDataSet *orders = nullptr;
    vl::TvlDBDataSet *source = nullptr;
    vl::TvlReport *report = nullptr;
};

}  // namespace vl_test
