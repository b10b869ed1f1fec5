#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace korvel::ui {

// The records a card list shows, one a row, replaced whole; a delegate paints them and the screen reads the
// record of a row back. A row reads as `texto` of its record (for display and for accessibility): the function
// given, or an override.
template <typename T>
class ModeloRegistros : public QAbstractListModel {
public:
    using Texto = QString (*)(const T&);

    using QAbstractListModel::QAbstractListModel;
    explicit ModeloRegistros(Texto texto, QObject* parent = nullptr) : QAbstractListModel(parent), _texto(texto) {}

    void setFilas(std::vector<T> filas) {
        beginResetModel();
        _filas = std::move(filas);
        endResetModel();
    }
    const std::vector<T>& filas() const { return _filas; }
    // The record in `fila`, or null outside the list.
    const T* fila(int fila) const {
        return fila >= 0 && fila < static_cast<int>(_filas.size()) ? &_filas[static_cast<std::size_t>(fila)] : nullptr;
    }
    // The record `index` shows, for a delegate; null when its model holds no such records.
    static const T* registroDe(const QModelIndex& index) {
        const auto* modelo = dynamic_cast<const ModeloRegistros*>(index.model());
        return modelo != nullptr ? modelo->fila(index.row()) : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_filas.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const T* f = fila(index.row());
        if (f != nullptr && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
            return texto(*f);
        }
        return {};
    }

protected:
    virtual QString texto(const T& fila) const { return _texto != nullptr ? _texto(fila) : QString(); }

private:
    Texto _texto = nullptr;
    std::vector<T> _filas;
};

// The records model of a list whose rows read as one text member of their record (`Texto`: a name, a title).
template <typename T, QString T::*Texto>
class ModeloRegistrosPor : public ModeloRegistros<T> {
public:
    explicit ModeloRegistrosPor(QObject* parent = nullptr) : ModeloRegistros<T>(parent) {}

protected:
    QString texto(const T& fila) const override { return fila.*Texto; }
};

} // namespace korvel::ui
