#pragma once

#include "app/domain/entities/mesas/area_mesa.h"
#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/seccion_area.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <cstdint>
#include <optional>

// The floor plan of the business being served: tables, dining areas and sections. The rows carry no
// business id; the tables subsystem empties the collections when the business changes.
namespace korvel::data {

struct MesaCache {
    QString id;
    QString nombre;
    std::optional<QString> idArea;
    double posX = 0.0;
    double posY = 0.0;
    double ancho = 0.0;
    double alto = 0.0;
    // Stored as the member's position; an unknown or missing position reads as the first member.
    domain::MesaEstatus estatus = domain::MesaEstatus::libre;
    domain::MesaForma forma = domain::MesaForma::cuadrada;
    bool activa = false;

    std::int64_t isarId() const;
    static MesaCache fromEntity(const domain::Mesa& mesa);
    domain::Mesa toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static MesaCache readFrom(const platform::SqliteStatement& statement);
};

struct AreaMesaCache {
    QString id;
    QString nombre;
    bool activa = false;
    std::int64_t orden = 0;

    std::int64_t isarId() const;
    static AreaMesaCache fromEntity(const domain::AreaMesa& area);
    domain::AreaMesa toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static AreaMesaCache readFrom(const platform::SqliteStatement& statement);
};

struct SeccionCache {
    QString id;
    std::optional<QString> idArea;
    QString nombre;
    double posX = 0.0;
    double posY = 0.0;
    double ancho = 0.0;
    double alto = 0.0;
    QString colorHex;
    bool bloqueado = false;

    std::int64_t isarId() const;
    static SeccionCache fromEntity(const domain::SeccionArea& seccion);
    domain::SeccionArea toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static SeccionCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
