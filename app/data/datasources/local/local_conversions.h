#pragma once

#include <vector>

// Whole-list conversions between entities and cache rows (each row type has fromEntity and toEntity).
namespace korvel::data {

template <class Row, class Entity>
std::vector<Row> filasDe(const std::vector<Entity>& entidades) {
    std::vector<Row> rows;
    rows.reserve(entidades.size());
    for (const Entity& entidad : entidades) {
        rows.push_back(Row::fromEntity(entidad));
    }
    return rows;
}

template <class Row>
auto entidadesDe(const std::vector<Row>& rows) {
    std::vector<decltype(rows.front().toEntity())> result;
    result.reserve(rows.size());
    for (const Row& row : rows) {
        result.push_back(row.toEntity());
    }
    return result;
}

} // namespace korvel::data
