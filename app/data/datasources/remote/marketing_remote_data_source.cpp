/*
 * Reads and writes the coupons of a business in `cupones`, converting rows to entities and back
 * through `CuponModel`. A lookup by code first passes `codigoValido`, then goes out as a
 * case-insensitive pattern, and the row found is compared again here. Creating and editing turn a
 * unique violation into a message for the user, while other backend errors pass through unchanged.
 * The client is the only state, so the calls are independent of each other.
 */
#include "app/data/datasources/remote/marketing_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/models/marketing/cupon_model.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QRegularExpression>

namespace korvel::data {

using core::json::Json;

MarketingRemoteDataSource::MarketingRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

bool MarketingRemoteDataSource::codigoValido(const QString& codigo) {
    // The anchors make the whole trimmed code match and "+" refuses an empty one: " VERANO-10 "
    // passes, "VERANO 10" does not.
    static const QRegularExpression permitido(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return permitido.match(codigo.trimmed()).hasMatch();
}

std::vector<domain::Cupon> MarketingRemoteDataSource::getCupones(const QString& idNegocio) {
    const Json filas =
        _backend->from("cupones").select("*").eq("id_negocio", idNegocio).order("creado_en", false).execute();
    std::vector<domain::Cupon> cupones;
    for (const Json& fila : filas) {
        cupones.push_back(CuponModel::fromJson(fila));
    }
    return cupones;
}

std::optional<domain::Cupon> MarketingRemoteDataSource::getCuponPorCodigo(const QString& codigo,
                                                                          const QString& idNegocio) {
    const QString limpio = codigo.trimmed();
    // This check also keeps "%", "*" and the backslash out of the pattern below, which leaves "_"
    // as the one character to escape.
    if (!codigoValido(limpio)) {
        return std::nullopt;
    }
    // "_" is a wildcard of the pattern: escaped, so the pattern matches only the code itself, any case.
    QString patron = limpio;
    patron.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    const Json filas =
        _backend->from("cupones").select("*").eq("id_negocio", idNegocio).ilike("codigo", patron).limit(1).execute();
    for (const Json& fila : filas) {
        domain::Cupon cupon = CuponModel::fromJson(fila);
        // The row must equal the code here too, so a looser match by the backend is not returned
        // as the coupon.
        if (cupon.codigo.trimmed().compare(limpio, Qt::CaseInsensitive) == 0) {
            return cupon;
        }
    }
    return std::nullopt;
}

void MarketingRemoteDataSource::crearCupon(const domain::Cupon& cupon) {
    Json fila = CuponModel::fromCupon(cupon).toJson();
    // The used count is not sent on creation, so a count carried by the entity does not reach the
    // table.
    fila.erase("stock_usado");
    try {
        _backend->from("cupones").insert(fila).execute();
    } catch (const platform::BackendException& error) {
        // 23505 is PostgreSQL's unique violation.
        if (error.code() == QLatin1String("23505")) {
            throw core::KorvelException(QStringLiteral("Ya existe un cupón con el código \"%1\".").arg(cupon.codigo));
        }
        throw;
    }
}

void MarketingRemoteDataSource::editarCupon(const domain::Cupon& cupon) {
    try {
        _backend->from("cupones")
            .update(CuponModel::fromCupon(cupon).toUpdateJson())
            .eq("id_cupon", cupon.idCupon)
            .execute();
    } catch (const platform::BackendException& error) {
        if (error.code() == QLatin1String("23505")) {
            throw core::KorvelException(QStringLiteral("Ya existe otro cupón con el código \"%1\".").arg(cupon.codigo));
        }
        throw;
    }
}

void MarketingRemoteDataSource::eliminarCupon(const QString& idCupon) {
    _backend->from("cupones").remove().eq("id_cupon", idCupon).execute();
}

// Sends the one column, so a switch made from an old copy of the coupon does not overwrite its
// other fields.
void MarketingRemoteDataSource::toggleActivoCupon(const QString& idCupon, bool activo) {
    _backend->from("cupones").update({{"activo", activo}}).eq("id_cupon", idCupon).execute();
}

} // namespace korvel::data
