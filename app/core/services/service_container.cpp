#include "app/core/services/service_container.h"

namespace korvel::core {

ServiceContainer::~ServiceContainer() {
    // Later entries may hold earlier ones; release them first.
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) {
        _entries[static_cast<size_t>(*it)].instance.reset();
    }
}

void ServiceContainer::addEntry(std::type_index type, const char* typeName,
                                std::function<std::shared_ptr<void>(ServiceContainer&)> factory, bool eager,
                                std::shared_ptr<void> instance) {
    if (_index.contains(type)) {
        throw ServiceContainerError(std::string("tipo registrado dos veces: ") + typeName);
    }
    const int position = static_cast<int>(_entries.size());
    const bool given = instance != nullptr;
    _entries.push_back(Entry{type, typeName, std::move(factory), eager, std::move(instance), {}, false});
    _index.emplace(type, position);
    if (given) {
        _creationOrder.push_back(position);
    }
}

std::shared_ptr<void> ServiceContainer::read(std::type_index type) {
    const auto found = _index.find(type);
    if (found == _index.end()) {
        throw ServiceContainerError(std::string("tipo no registrado: ") + type.name());
    }
    const int position = found->second;
    Entry& entry = _entries[static_cast<size_t>(position)];
    if (!_creating.empty() && position >= _creating.back()) {
        throw ServiceContainerError("la entrada " + _entries[static_cast<size_t>(_creating.back())].typeName + " lee " +
                                    entry.typeName + ", registrada después de ella");
    }
    if (entry.instance) {
        return entry.instance;
    }
    if (!entry.failure.empty()) {
        throw ServiceContainerError(entry.failure);
    }
    _creating.push_back(position);
    try {
        entry.instance = entry.factory(*this);
    } catch (const std::exception& error) {
        _creating.pop_back();
        entry.failure = entry.typeName + ": " + error.what();
        throw ServiceContainerError(entry.failure);
    }
    _creating.pop_back();
    if (!entry.instance) {
        entry.failure = entry.typeName + ": la fábrica no creó nada";
        throw ServiceContainerError(entry.failure);
    }
    _creationOrder.push_back(position);
    return entry.instance;
}

void ServiceContainer::build() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].eager || _entries[i].instance) {
            continue;
        }
        try {
            read(_entries[i].type);
        } catch (const ServiceContainerError& error) {
            if (_onError) {
                _onError(QString::fromStdString(error.what()));
            }
        }
    }
}

std::vector<std::string> ServiceContainer::typeNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        names.push_back(entry.typeName);
    }
    return names;
}

} // namespace korvel::core
