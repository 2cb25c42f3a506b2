#pragma once

#include <string>
#include <vector>

#include "platform/exceptions.h"

// The component model the engine's named objects live in: a component has a name, an owner
// that frees it, and a list of the components it owns. Forms and data modules known to the
// application are registered with Screen(), so that a text such as "Form1.Table1" can be
// resolved to a component of another container.
namespace rtl {

// A component name that is not an identifier, or is taken in its owner.
class EComponentError : public Exception {
    using Exception::Exception;
};

// A component path or class that names nothing.
class EClassNotFound : public Exception {
    using Exception::Exception;
};

// A component that is not of the class its user needs.
class EInvalidCast : public Exception {
    using Exception::Exception;
};

enum class TOperation { Insert, Remove };

class TComponent {
public:
    explicit TComponent(TComponent *owner = nullptr);
    // Frees the owned components (last first), then tells everyone that asked for it that
    // this component is gone, so that no reference outlives it.
    virtual ~TComponent();
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    const std::string &Name() const { return name_; }
    // Raises EComponentError when the name is not an identifier or the owner already has a
    // component of that name (compared without regard to case). An empty name is allowed.
    void SetName(const std::string &name);

    TComponent *Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent *Components(int index) const;  // EListError outside the list
    // The owned component of that name, compared without regard to case; null when absent.
    TComponent *FindComponent(const std::string &name) const;

    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);

    // Asks that Notification(this-component, Remove) reaches `client` when this component
    // is freed; used for references across owners (a report on one form naming a table on
    // a data module).
    void FreeNotification(TComponent *client);
    void RemoveFreeNotification(TComponent *client);

protected:
    // Called when a component is inserted into or removed from this component's owner tree
    // or when a component this one asked to hear about is freed. Clear references here.
    virtual void Notification(TComponent *component, TOperation operation);

private:
    void NotifyTree(TComponent *component, TOperation operation);

    std::string name_;
    TComponent *owner_ = nullptr;
    std::vector<TComponent *> components_;
    std::vector<TComponent *> freeNotifies_;
    bool destroying_ = false;
};

// True when `name` is an identifier: a letter or "_" followed by letters, digits or "_".
bool IsValidIdent(const std::string &name);

// Class check with the runtime library's error: a null component gives null, a component of
// another class raises EInvalidCast ("Invalid class typecast").
template <class T>
T *ComponentAs(TComponent *component) {
    if (!component) return nullptr;
    if (auto *result = dynamic_cast<T *>(component)) return result;
    throw EInvalidCast("Invalid class typecast");
}

// The application's top-level containers: forms and data modules, in registration order.
// A container unregisters itself when it is freed.
class TScreen {
public:
    const std::vector<TComponent *> &Forms() const { return forms_; }
    const std::vector<TComponent *> &DataModules() const { return dataModules_; }
    int FormCount() const { return static_cast<int>(forms_.size()); }
    int DataModuleCount() const { return static_cast<int>(dataModules_.size()); }

    void RegisterForm(TComponent *form);
    void UnregisterForm(TComponent *form);
    void RegisterDataModule(TComponent *dataModule);
    void UnregisterDataModule(TComponent *dataModule);
    // Drops the container from both lists.
    void Forget(TComponent *container);

private:
    std::vector<TComponent *> forms_;
    std::vector<TComponent *> dataModules_;
};

TScreen &Screen();

// The form or data module of that name (forms first), compared without regard to case;
// null when there is none.
TComponent *FindGlobalComponent(const std::string &name);

}  // namespace rtl
