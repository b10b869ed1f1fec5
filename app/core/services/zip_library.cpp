#include "app/core/services/zip_library.h"

#include "app/core/services/updater_exception.h"

#include <QLibrary>

#include <optional>
#include <type_traits>

namespace korvel::core {

namespace {

std::optional<ZipApi> loadZip(QLibrary& library, QString& error) {
    if (!library.load()) {
        error = library.errorString();
        return std::nullopt;
    }
    ZipApi api;
    bool complete = true;
    const auto bind = [&](auto& slot, const char* symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.resolve(symbol));
        complete = complete && slot != nullptr;
    };
    bind(api.open, "zip_open");
    bind(api.discard, "zip_discard");
    bind(api.get_num_entries, "zip_get_num_entries");
    bind(api.get_name, "zip_get_name");
    bind(api.fopen_index, "zip_fopen_index");
    bind(api.fread, "zip_fread");
    bind(api.fclose, "zip_fclose");
    bind(api.strerror, "zip_strerror");
    bind(api.error_init_with_code, "zip_error_init_with_code");
    bind(api.error_strerror, "zip_error_strerror");
    bind(api.error_fini, "zip_error_fini");
    bind(api.error_init, "zip_error_init");
    bind(api.source_buffer_create, "zip_source_buffer_create");
    bind(api.source_free, "zip_source_free");
    bind(api.open_from_source, "zip_open_from_source");
    bind(api.stat_index, "zip_stat_index");
    if (!complete) {
        error = QStringLiteral("la biblioteca de paquetes no tiene todas sus funciones");
        return std::nullopt;
    }
    return api;
}

} // namespace

const ZipApi& zipApi() {
    static QString error;
    // Never unloaded (it is small once loaded, and a second update needs it again). A QLibrary that goes leaves its
    // library loaded: one kept here is no block left unreferenced at exit.
    static QLibrary library(QStringLiteral("zip"), 4);
    static const std::optional<ZipApi> api = loadZip(library, error);
    if (!api) {
        throw UpdaterException(QStringLiteral("No se pudo cargar la biblioteca de paquetes (%1)").arg(error));
    }
    return *api;
}

} // namespace korvel::core
