#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace korvel::core {

// A failed read of the container: an unknown type, a read of a later entry from a factory, or a factory
// that failed earlier (the entry stays unusable for the rest of the run).
class ServiceContainerError : public std::runtime_error {
public:
    explicit ServiceContainerError(const std::string& message) : std::runtime_error(message) {}
};

// Every long-lived service and state holder of the application, one instance per type, registered in a
// fixed order. An entry is made on first read (or at build() when eager); a factory may read only entries
// registered before its own. Entries are destroyed in reverse order of creation when the container goes.
// Lives on the GUI thread; hand the shared pointers it returns to workers, never the container.
class ServiceContainer {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(ServiceContainer&)>;

    ServiceContainer() = default;
    ~ServiceContainer();
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    // Registers the factory of `T` at the next position. Registering a type twice is an error.
    template <class T>
    void add(Factory<T> factory, bool eager = false) {
        addEntry(
            std::type_index(typeid(T)), typeid(T).name(),
            [factory = std::move(factory)](ServiceContainer& c) -> std::shared_ptr<void> { return factory(c); }, eager);
    }

    // Registers an object made elsewhere (it is already created).
    template <class T>
    void addInstance(std::shared_ptr<T> instance) {
        addEntry(std::type_index(typeid(T)), typeid(T).name(), {}, false, std::move(instance));
    }

    // The one object of `T`, made on first use.
    template <class T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(read(std::type_index(typeid(T))));
    }

    template <class T>
    bool contains() const {
        return _index.contains(std::type_index(typeid(T)));
    }

    // Makes the eager entries, in registration order. A failing eager factory is reported to the error
    // handler and leaves that entry unusable; the others are still made.
    void build();

    // Receives the text of every factory failure (start-up sends it to the diagnostic log).
    void setErrorHandler(std::function<void(const QString&)> handler) { _onError = std::move(handler); }

    int size() const { return static_cast<int>(_entries.size()); }
    // Names of the registered types, in order (for the diagnostic report and tests).
    std::vector<std::string> typeNames() const;

private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::function<std::shared_ptr<void>(ServiceContainer&)> factory;
        bool eager = false;
        std::shared_ptr<void> instance;
        std::string failure;
        bool creating = false;
    };

    void addEntry(std::type_index type, const char* typeName,
                  std::function<std::shared_ptr<void>(ServiceContainer&)> factory, bool eager,
                  std::shared_ptr<void> instance = {});
    std::shared_ptr<void> read(std::type_index type);

    std::vector<Entry> _entries;
    std::unordered_map<std::type_index, int> _index;
    std::vector<int> _creationOrder;
    std::vector<int> _creating;
    std::function<void(const QString&)> _onError;
};

} // namespace korvel::core
