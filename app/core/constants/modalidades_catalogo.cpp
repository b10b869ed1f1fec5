/*
 * Holds the fixed table of modalities and looks entries up by id, giving references into that one
 * table rather than copies.
 */
#include "app/core/constants/modalidades_catalogo.h"

namespace korvel::core {

const std::array<ModalidadCatalogoConfig, 3>& ModalidadesCatalogo::todas() {
    // Built once, on the first call, and kept until the program ends, so references handed out
    // stay valid.
    static const std::array<ModalidadCatalogoConfig, 3> modalidades = {
        ModalidadCatalogoConfig{QStringLiteral("general"), QStringLiteral("General"), QString(),
                                QStringLiteral("storefront"), QStringLiteral("fisico"), false, false},
        ModalidadCatalogoConfig{QStringLiteral("autolavado"), QStringLiteral("Autolavado"),
                                QString::fromUtf8("\xF0\x9F\x9A\x97"), QStringLiteral("local_car_wash"),
                                QStringLiteral("servicio"), true, true},
        ModalidadCatalogoConfig{QStringLiteral("barberia"), QString::fromUtf8("Barbería"),
                                QString::fromUtf8("\xF0\x9F\x92\x88"), QStringLiteral("content_cut"),
                                QStringLiteral("servicio"), false, true},
    };
    return modalidades;
}

const ModalidadCatalogoConfig& ModalidadesCatalogo::fromId(const QString& id) {
    const QString limpio = id.trimmed().toLower();
    for (const auto& m : todas()) {
        if (m.id == limpio) {
            return m;
        }
    }
    // The fallback is whichever entry stands first, so "general" has to stay at the front of the
    // table. " Barberia " finds "barberia", while an empty text ends here.
    return todas().front();
}

} // namespace korvel::core
