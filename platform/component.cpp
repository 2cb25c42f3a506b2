/*
 * Keeps components in an ownership tree and in the screen's lists of forms and data modules. An
 * owner holds its children in insertion order, deletes them when it is destroyed and passes insert
 * and remove notices down its tree. Free-notification links are kept on both sides, so either
 * component can clear the other's entry. Names are identifiers, unique within one owner without
 * regard to ASCII case. Each change to names, ownership or the screen's lists bumps the counter
 * that NameTableVersion reports.
 */
#include "platform/component.h"
#include "platform/name_table.h"

#include <algorithm>

namespace rtl {

namespace {

// Component names are identifiers, so an ASCII comparison without regard to case is the
// whole rule; it needs no code page.
bool SameName(const std::string &a, const std::string &b) {
    // The four-iterator equal also compares lengths, so "ab" and "abc" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

void EraseFrom(std::vector<TComponent *> &list, TComponent *item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool IsValidIdent(const std::string &name) {
    if (name.empty()) return false;
    // An ASCII letter or underscore must come first, and digits may follow, so "_a1" passes while
    // "1a" and "a-b" fail.
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

namespace {
// Only changes in its value matter: two equal readings mean no name, ownership or registration
// change happened in between.
uint64_t nameTableVersion = 0;
}  // namespace

uint64_t NameTableVersion() {
    return nameTableVersion;
}

void NoteNameTableChange() {
    ++nameTableVersion;
}

TComponent::TComponent(TComponent *owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Set first, so NotifyTree stops passing notices down while this component is torn down.
    destroying_ = true;
    while (!freeNotifies_.empty()) {
        TComponent *client = freeNotifies_.back();
        freeNotifies_.pop_back();
        client->Notification(this, TOperation::Remove);
        // An override that does not call the base must still not keep a dangling entry.
        EraseFrom(client->freeNotifies_, this);
    }
    while (!components_.empty()) {
        TComponent *child = components_.back();
        components_.pop_back();
        // Clearing the owner before delete keeps the child's destructor from calling
        // RemoveComponent on this list while it is being emptied.
        child->owner_ = nullptr;
        delete child;
    }
    if (owner_) owner_->RemoveComponent(this);
    Screen().Forget(this);
    NoteNameTableChange();
}

void TComponent::SetName(const std::string &name) {
    // Exact comparison, so a change of case alone goes on to the duplicate check, where
    // FindComponent finding this component is allowed.
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    // Empty names skip both checks, so any number of unnamed siblings may exist.
    if (owner_ && !name.empty()) {
        TComponent *other = owner_->FindComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
    NoteNameTableChange();
}

TComponent *TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

TComponent *TComponent::FindComponent(const std::string &name) const {
    if (name.empty()) return nullptr;
    for (TComponent *component : components_)
        if (SameName(component->name_, name)) return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent *component) {
    // Inserting into the current owner does nothing. The name check comes before detaching from
    // the old owner, so a throw leaves the component where it was.
    if (!component || component->owner_ == this) return;
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    NoteNameTableChange();
    // Notified after the push, so the children told of the insert include the new component.
    Notification(component, TOperation::Insert);
}

void TComponent::RemoveComponent(TComponent *component) {
    if (!component || component->owner_ != this) return;
    // Notified before the erase, so the component being removed is among the children told.
    Notification(component, TOperation::Remove);
    EraseFrom(components_, component);
    component->owner_ = nullptr;
    NoteNameTableChange();
}

void TComponent::FreeNotification(TComponent *client) {
    if (!client || client == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), client) == freeNotifies_.end())
        freeNotifies_.push_back(client);
    // Kept on both sides, so whichever of the two goes first clears the other's entry.
    if (std::find(client->freeNotifies_.begin(), client->freeNotifies_.end(), this) ==
        client->freeNotifies_.end())
        client->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *client) {
    if (!client) return;
    EraseFrom(freeNotifies_, client);
    EraseFrom(client->freeNotifies_, this);
}

void TComponent::Notification(TComponent *component, TOperation operation) {
    // A component that goes away is dropped from this list before the notice moves down the tree.
    if (operation == TOperation::Remove && component) EraseFrom(freeNotifies_, component);
    NotifyTree(component, operation);
}

void TComponent::NotifyTree(TComponent *component, TOperation operation) {
    if (destroying_) return;
    // A copy, since a handler may free or move components of this owner.
    const std::vector<TComponent *> children = components_;
    // Each child is checked against the current list, so one removed by an earlier handler is
    // skipped.
    for (TComponent *child : children)
        if (std::find(components_.begin(), components_.end(), child) != components_.end())
            child->Notification(component, operation);
}

void TScreen::RegisterForm(TComponent *form) {
    if (form && std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
    NoteNameTableChange();
}

void TScreen::UnregisterForm(TComponent *form) {
    EraseFrom(forms_, form);
    NoteNameTableChange();
}

void TScreen::RegisterDataModule(TComponent *dataModule) {
    if (dataModule && std::find(dataModules_.begin(), dataModules_.end(), dataModule) == dataModules_.end())
        dataModules_.push_back(dataModule);
    NoteNameTableChange();
}

void TScreen::UnregisterDataModule(TComponent *dataModule) {
    EraseFrom(dataModules_, dataModule);
    NoteNameTableChange();
}

void TScreen::Forget(TComponent *container) {
    EraseFrom(forms_, container);
    EraseFrom(dataModules_, container);
    NoteNameTableChange();
}

TScreen &Screen() {
    // Never freed: components that outlive static destruction still unregister safely.
    static TScreen *screen = new TScreen;
    return *screen;
}

TComponent *FindGlobalComponent(const std::string &name) {
    if (name.empty()) return nullptr;
    // Forms are searched before data modules; the first match by name wins.
    for (TComponent *form : Screen().Forms())
        if (SameName(form->Name(), name)) return form;
    for (TComponent *module : Screen().DataModules())
        if (SameName(module->Name(), name)) return module;
    return nullptr;
}

}  // namespace rtl
