/*
 * Builds the field-alias and band-source tabs from aliasModel_ and bandModel_: each Show function
 * clears and rebuilds the available list and the tree, storing in each node its picture, dataset
 * or source index and field index, and the handlers read those indices back to call the model.
 * Typed aliases reach the model only through Edit1Exit and Edit2Exit, which handlers call before
 * the active node changes or the tree is rebuilt, so the stored indices still match the model.
 * busy_ is raised while the code itself moves the selection or sets the checkbox.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "designer/dictionary/dict_form.h"
#include "designer/dictionary/dict_glyphs.h"
#include "designer/dictionary/dict_views.h"
#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "engine/utils.h"
#include "platform/codepage.h"
#include "platform/data/dataset.h"

// The field-alias and band data-source tabs of the dictionary dialog: the available list, the
// tree of entries and the alias box, all shown from the models.
namespace vl {

namespace {

// Per-node data in column 0: the picture read by ImageOf, the index into aliasModel_.Datasets() or
// bandModel_.Sources(), and the field index; -1 marks no dataset or no field.
constexpr int kImageRole = Qt::UserRole;
constexpr int kDataSetRole = Qt::UserRole + 1;
constexpr int kFieldRole = Qt::UserRole + 2;
constexpr int kNoneTextId = 55076;

QTreeWidgetItem *NewNode(QTreeWidgetItem *parent, const std::string &text, int image, int dataSet,
                         int field) {
    auto *item = new QTreeWidgetItem(parent, {rtl::ToQString(text)});
    item->setIcon(0, DictIcon(image));
    item->setData(0, kImageRole, image);
    item->setData(0, kDataSetRole, dataSet);
    item->setData(0, kFieldRole, field);
    return item;
}

// A null item gives -1, which matches no picture, so a missing current item fails every picture
// test.
int ImageOf(const QTreeWidgetItem *item) {
    return item != nullptr ? item->data(0, kImageRole).toInt() : -1;
}

void FillList(QListWidget &list, const std::vector<std::string> &names, int image) {
    list.clear();
    for (const std::string &name : names) new QListWidgetItem(DictIcon(image), rtl::ToQString(name), &list);
}

std::vector<std::string> SelectedNames(const QListWidget &list) {
    std::vector<std::string> names;
    for (const QListWidgetItem *item : list.selectedItems()) names.push_back(rtl::FromQString(item->text()));
    return names;
}

// After a move the item at the old cursor row (or the last one) is selected.
void SelectRow(QListWidget &list, int row) {
    if (list.count() == 0) return;
    // Clamping keeps the cursor in range after the list shrank: row 5 in a list now of 3 items
    // selects row 2, and row -1 (no current row) selects row 0.
    list.setCurrentRow(std::clamp(row, 0, list.count() - 1));
}

// The components of the report's container of one kind, by name; those the report cannot
// reach or the dictionary hides are left out.
template <class T>
std::vector<std::string> ReportComponents(TvlReport &report, bool datasetsOnly) {
    rtl::TStringList list;
    CollectComponents<T>(report.Owner(), list, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) {
        // Only the dataset list is filtered: a name whose path no longer resolves, or whose lookup
        // throws, is skipped quietly, as is one the dictionary does not show.
        if (datasetsOnly) {
            try {
                if (FindComponentByPath(report.Owner(), list[i]) == nullptr) continue;
            } catch (const std::exception &) {
                continue;
            }
            if (!report.Dictionary().IsShown(list[i])) continue;
        }
        names.push_back(list[i]);
    }
    return names;
}

}  // namespace

void TvlDictForm::FillFieldAliasesTree() {
    // The model starts from the dictionary's alias list and the reachable datasets; -1 then leaves
    // the root selected.
    aliasModel_.Fill(report_.Dictionary().FieldAliasList, ReportComponents<rtl::TDataSet>(report_, true));
    ShowFieldAliases(-1);
}

void TvlDictForm::ShowFieldAliases(int selectDataSet) {
    // clear() below deletes every node, so the active node is dropped first; Edit1Exit would
    // otherwise write through a deleted item.
    activeAliasNode_ = nullptr;
    // With busy_ raised, setCurrentItem cannot run FieldAliasesTreeClick halfway through the
    // rebuild; it is called once at the end instead.
    busy_ = true;
    FillList(*allTablesLB_, aliasModel_.Available(), diDataset);
    fieldAliasesTree_->clear();
    auto *root = new QTreeWidgetItem(fieldAliasesTree_, {rtl::ToQString(LoadResourceText(53352))});
    root->setIcon(0, DictIcon(diRoot));
    root->setData(0, kImageRole, diRoot);
    root->setData(0, kDataSetRole, -1);
    QTreeWidgetItem *selected = root;
    const std::vector<TvlAliasDataset> &datasets = aliasModel_.Datasets();
    for (int d = 0; d < static_cast<int>(datasets.size()); ++d) {
        QTreeWidgetItem *node =
            NewNode(root, AliasNodeText(datasets[d].Name, datasets[d].Alias), diDataset, d, -1);
        if (datasets[d].Listed) {
            ListFields(node, d);
        } else {
            // A dataset whose fields are not yet listed gets one placeholder child with the root
            // picture, which gives it an expand mark; FieldAliasesTreeExpanding replaces it with
            // the fields.
            NewNode(node, LoadResourceText(kNoneTextId), diRoot, d, -1);
        }
        // selectDataSet is a dataset index; -1, which every caller in this file passes, leaves the
        // root selected.
        if (d == selectDataSet) selected = node;
    }
    root->setExpanded(true);
    fieldAliasesTree_->setCurrentItem(selected);
    busy_ = false;
    FieldAliasesTreeClick();
}

void TvlDictForm::ListFields(QTreeWidgetItem *dataSetItem, int dataSet) {
    while (dataSetItem->childCount() > 0) delete dataSetItem->takeChild(0);
    const std::vector<TvlAliasField> &fields = aliasModel_.Datasets()[dataSet].Fields;
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        if (fields[f].Excluded) {
            NewNode(dataSetItem, fields[f].Name, diExcludedField, dataSet, f);
        } else {
            NewNode(dataSetItem, AliasNodeText(fields[f].Name, fields[f].Alias), diField, dataSet, f);
        }
    }
}

void TvlDictForm::FieldAliasesTreeExpanding(QTreeWidgetItem *item) {
    if (item == nullptr) return;
    if (ImageOf(item) == diNoExpand) {
        item->setExpanded(false);
        return;
    }
    if (ImageOf(item) != diDataset || item->childCount() == 0) return;
    // Only a dataset whose last child is the placeholder is listed; one already listed keeps its
    // nodes.
    if (ImageOf(item->child(item->childCount() - 1)) != diRoot) return;
    const int dataSet = item->data(0, kDataSetRole).toInt();
    // If the current item is a child of this dataset, the selection moves up to the dataset first,
    // because ListFields deletes those children.
    const bool current =
        fieldAliasesTree_->currentItem() != nullptr && fieldAliasesTree_->currentItem()->parent() == item;
    if (current) fieldAliasesTree_->setCurrentItem(item);
    aliasModel_.Expand(dataSet);
    ListFields(item, dataSet);
}

void TvlDictForm::FieldAliasesTreeClick() {
    if (busy_) return;
    // Stores any alias typed for the previously active node before activeAliasNode_ moves to the
    // new one.
    Edit1Exit();
    QTreeWidgetItem *item = fieldAliasesTree_->currentItem();
    activeAliasNode_ = item;
    const int image = ImageOf(item);
    const bool root = item == nullptr || item->parent() == nullptr;
    busy_ = true;
    // The edit box takes the alias back out of the node text through AliasInBraces; the root shows
    // an empty box.
    edit1_->setText(root ? QString() : rtl::ToQString(AliasInBraces(rtl::FromQString(item->text(0)))));
    edit1_->setModified(false);
    // An excluded field takes no alias: one typed there would be stored under a key no reader
    // looks up, and the field would stay hidden.
    edit1_->setEnabled(!root && image != diExcludedField && image != diRoot);
    // The checkbox works only on field nodes, included or excluded, and shows checked for excluded
    // and no-expand nodes.
    cb1_->setEnabled(image == diField || image == diExcludedField);
    cb1_->setChecked(!root && (image == diNoExpand || image == diExcludedField));
    busy_ = false;
}

void TvlDictForm::Edit1Exit() {
    QTreeWidgetItem *item = activeAliasNode_;
    if (item == nullptr || !edit1_->isModified() || item->parent() == nullptr) return;
    // Nothing is stored unless the text changed since the node became active; the flag is cleared
    // before storing, so a second call does not store the alias again.
    edit1_->setModified(false);
    const std::string alias = rtl::FromQString(edit1_->text());
    const int dataSet = item->data(0, kDataSetRole).toInt();
    const int field = item->data(0, kFieldRole).toInt();
    // Dataset and field nodes store their alias and redraw their text; placeholder and excluded
    // nodes fall to default and store nothing.
    switch (ImageOf(item)) {
        case diDataset:
            aliasModel_.SetDataSetAlias(dataSet, alias);
            item->setText(0, rtl::ToQString(AliasNodeText(aliasModel_.Datasets()[dataSet].Name, alias)));
            break;
        case diField:
            aliasModel_.SetFieldAlias(dataSet, field, alias);
            item->setText(
                0, rtl::ToQString(AliasNodeText(aliasModel_.Datasets()[dataSet].Fields[field].Name, alias)));
            break;
        default:
            break;
    }
}

void TvlDictForm::CB1Click() {
    if (busy_) return;
    QTreeWidgetItem *item = fieldAliasesTree_->currentItem();
    const int image = ImageOf(item);
    if (image != diField && image != diExcludedField) return;
    const int dataSet = item->data(0, kDataSetRole).toInt();
    const int field = item->data(0, kFieldRole).toInt();
    // The model flips the field's exclusion; the node's picture, role and text follow the new
    // state, the text being the bare name either way.
    aliasModel_.ToggleExcluded(dataSet, field);
    const TvlAliasField &f = aliasModel_.Datasets()[dataSet].Fields[field];
    const int newImage = f.Excluded ? diExcludedField : diField;
    item->setIcon(0, DictIcon(newImage));
    item->setData(0, kImageRole, newImage);
    item->setText(0, rtl::ToQString(f.Name));
    // busy_ keeps setChecked from entering CB1Click again; the box gets the field name,
    // unmodified, and is enabled only for an included field.
    busy_ = true;
    cb1_->setChecked(f.Excluded);
    edit1_->setText(rtl::ToQString(f.Name));
    edit1_->setModified(false);
    edit1_->setEnabled(!f.Excluded);
    busy_ = false;
}

void TvlDictForm::FieldAliasesTreeKeyDown(int key) {
    // Space toggles exclusion by clicking the checkbox as the user would, only when it is enabled;
    // any other key sends focus to the alias box.
    if (key == Qt::Key_Space) {
        if (cb1_->isEnabled()) cb1_->click();
    } else {
        edit1_->setFocus();
    }
}

void TvlDictForm::AddSelectedDatasets() {
    Edit1Exit();
    // The cursor row is read before the rebuild clears the list, then restored (clamped) so the
    // next available name sits under it.
    const int row = allTablesLB_->currentRow();
    aliasModel_.Add(SelectedNames(*allTablesLB_));
    ShowFieldAliases(-1);
    SelectRow(*allTablesLB_, row);
}

void TvlDictForm::RemoveSelectedDataset() {
    QTreeWidgetItem *item = fieldAliasesTree_->currentItem();
    if (ImageOf(item) != diDataset) return;
    // Stores a pending alias while the indices held in the nodes still match the model, before
    // Remove shifts them.
    Edit1Exit();
    aliasModel_.Remove(item->data(0, kDataSetRole).toInt());
    ShowFieldAliases(-1);
}

void TvlDictForm::AddAllDatasets() {
    // Each bulk change stores the pending alias first and rebuilds with the root selected.
    Edit1Exit();
    aliasModel_.AddAll();
    ShowFieldAliases(-1);
}

void TvlDictForm::RemoveAllDatasets() {
    Edit1Exit();
    aliasModel_.RemoveAll();
    ShowFieldAliases(-1);
}

void TvlDictForm::FillBandSourcesTree() {
    // Band sources are not filtered: false keeps every collected name.
    bandModel_.Fill(report_.Dictionary().BandSourceList, ReportComponents<TvlDataset>(report_, false));
    ShowBandSources(-1);
}

void TvlDictForm::ShowBandSources(int selectSource) {
    // As in ShowFieldAliases, the active node is dropped before clear() and busy_ defers
    // BandDSTreeClick to the end; the tree holds the root and one level of sources.
    activeBandNode_ = nullptr;
    busy_ = true;
    FillList(*allBandsLB_, bandModel_.Available(), diBandSource);
    bandDSTree_->clear();
    auto *root = new QTreeWidgetItem(bandDSTree_, {rtl::ToQString(LoadResourceText(53357))});
    root->setIcon(0, DictIcon(diBandRoot));
    root->setData(0, kImageRole, diBandRoot);
    QTreeWidgetItem *selected = root;
    const std::vector<TvlBandSource> &sources = bandModel_.Sources();
    for (int s = 0; s < static_cast<int>(sources.size()); ++s) {
        QTreeWidgetItem *node =
            NewNode(root, AliasNodeText(sources[s].Name, sources[s].Alias), diBandSource, s, -1);
        if (s == selectSource) selected = node;
    }
    bandDSTree_->expandAll();
    bandDSTree_->setCurrentItem(selected);
    busy_ = false;
    BandDSTreeClick();
}

void TvlDictForm::BandDSTreeClick() {
    if (busy_) return;
    Edit2Exit();
    QTreeWidgetItem *item = bandDSTree_->currentItem();
    activeBandNode_ = item;
    const bool root = item == nullptr || item->parent() == nullptr;
    // Same extraction as the field-alias box; only source nodes can take an alias.
    edit2_->setText(root ? QString() : rtl::ToQString(AliasInBraces(rtl::FromQString(item->text(0)))));
    edit2_->setModified(false);
    edit2_->setEnabled(!root);
}

void TvlDictForm::Edit2Exit() {
    QTreeWidgetItem *item = activeBandNode_;
    if (item == nullptr || !edit2_->isModified() || item->parent() == nullptr) return;
    edit2_->setModified(false);
    const std::string alias = rtl::FromQString(edit2_->text());
    const int source = item->data(0, kDataSetRole).toInt();
    bandModel_.SetAlias(source, alias);
    item->setText(0, rtl::ToQString(AliasNodeText(bandModel_.Sources()[source].Name, alias)));
}

void TvlDictForm::AddSelectedBandSources() {
    Edit2Exit();
    const int row = allBandsLB_->currentRow();
    bandModel_.Add(SelectedNames(*allBandsLB_));
    ShowBandSources(-1);
    SelectRow(*allBandsLB_, row);
}

void TvlDictForm::RemoveSelectedBandSource() {
    QTreeWidgetItem *item = bandDSTree_->currentItem();
    // Only a source node is removed; a pending alias is stored first, while the node indices still
    // match the model.
    if (ImageOf(item) != diBandSource) return;
    Edit2Exit();
    bandModel_.Remove(item->data(0, kDataSetRole).toInt());
    ShowBandSources(-1);
}

void TvlDictForm::AddAllBandSources() {
    Edit2Exit();
    bandModel_.AddAll();
    ShowBandSources(-1);
}

void TvlDictForm::RemoveAllBandSources() {
    Edit2Exit();
    bandModel_.RemoveAll();
    ShowBandSources(-1);
}

}  // namespace vl
