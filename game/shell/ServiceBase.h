#pragma once
// The lifecycle contract of every service (a plain object the launcher creates) and every manager (a scene
// component the launcher finds): asyncLoadDone, Init, OnStart.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace ferngrit {

struct GameContext;

class ServiceBase {
  public:
    virtual ~ServiceBase() = default;

    bool asyncLoadDone = true;

    virtual void Init() {}
    virtual void OnStart() {}

    // The registry key: the class name ("GameService").
    virtual std::string ClassName() const = 0;
    // Whether loading is finished; services that wrap another object may answer from it.
    virtual bool AsyncLoadDone() const { return asyncLoadDone; }

    // Set by the launcher before Init.
    GameContext* context = nullptr;
};

class ManagerBase : public fg::Component {
  public:
    bool asyncLoadDone = true;

    virtual void Init() {}
    virtual void OnStart() {}

    // The registry key; the component's type name unless a stand-in says otherwise.
    virtual std::string ClassName() const { return TypeName(); }

    // Set by the launcher before Init.
    GameContext* context = nullptr;
};

// A service written as a plain class with the same three members (asyncLoadDone, Init, OnStart),
// registered under `name` (found with FindService(name)); `service` is the object.
template <typename T>
class ServiceHost : public ServiceBase {
  public:
    explicit ServiceHost(std::string name) : name_(std::move(name)) {}
    std::string ClassName() const override { return name_; }
    bool AsyncLoadDone() const override { return service.asyncLoadDone; }
    void Init() override {
        if (beforeInit) beforeInit(*this);
        service.Init();
    }
    void OnStart() override {
        if (beforeStart) beforeStart(*this);
        service.OnStart();
    }

    T service;
    // Wiring steps run just before the service's own Init and OnStart.
    std::function<void(ServiceHost&)> beforeInit;
    std::function<void(ServiceHost&)> beforeStart;

  private:
    std::string name_;
};

// A stand-in manager that a scene can hold under any class name (test scenes, managers not yet built).
// Template field: "className".
class PlaceholderManager : public ManagerBase {
    FG_COMPONENT(PlaceholderManager)
  public:
    void Read(const fg::FieldReader& reader) override;
    std::string ClassName() const override { return className; }

    std::string className;
};

}  // namespace ferngrit

// Boilerplate for a concrete service: its registry key.
#define FG_SERVICE(Type)                             \
  public:                                            \
    static constexpr const char* kClassName = #Type; \
    std::string ClassName() const override {         \
        return kClassName;                           \
    }
