#pragma once

#include "app/presentation/screens/erp/widgets/disco_color.h"
#include "app/presentation/screens/erp/widgets/guardado_consola.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// A console dialog that names a ledger record and gives it a colour and an icon (a category, a group). It keeps
// the ledger, the profile, the id a new record gets (made when the dialog opens, so a save pressed again after a
// failure writes the same one), the name field, the choice and the save button, and runs the save's common steps.
class DialogoColorIcono : public QWidget {
    Q_OBJECT
public:
    const QString& colorSeleccionado() const { return _eleccion->color(); }
    const QString& iconoSeleccionado() const { return _eleccion->icono(); }
    bool guardando() const { return _guardando; }
    const std::vector<DiscoColor*>& discosColor() const { return _eleccion->discos(); }
    const std::vector<QToolButton*>& mosaicosIcono() const { return _eleccion->mosaicos(); }

protected:
    DialogoColorIcono(const QString& nombre, ErpProvider* erp, const ProfileProvider* perfil, QWidget* parent);

    // Enter in the name and the save button call it.
    virtual void guardar() = 0;
    // The button and whatever else shows a save running (the sheet stays open meanwhile).
    virtual void ponerGuardando(bool si) = 0;
    // `espacio` under what comes before: the caption `rotulo` and the name field, with `inicial` in it.
    void ponerCampoNombre(QVBoxLayout* columna, int espacio, const QString& rotulo, const QString& inicial,
                          const QString& nombre, const QString& pista);
    // 10 px under what comes before: the save button, 46 high.
    void ponerBotonGuardar(QVBoxLayout* columna, const QString& texto, const QString& nombre);
    // The name to save, after the save has begun; empty when there is nothing to do (a save running, no ledger, or no
    // name: then `faltaNombre` is said).
    QString empezarGuardado(const QString& faltaNombre);
    // The business the record belongs to: the active profile's, else the ledger's.
    QString idNegocio() const;
    // Waits on the ledger's save: a failure keeps everything typed, a success closes with the stored record.
    template <typename T>
    void terminarAlGuardar(QFuture<T> futuro) {
        QPointer<DialogoColorIcono> yo(this);
        // Watched from the ledger, which outlives the dialog: a save that ends after a close says nothing.
        esperarFuturo(_erp.data(), std::move(futuro), [yo](const Resultado<T>& r) {
            if (!yo) {
                return;
            }
            yo->guardandoAhora(false);
            terminarGuardadoConsola(yo.data(), r);
        });
    }

    void guardandoAhora(bool si);

    QPointer<ErpProvider> _erp;
    QPointer<const ProfileProvider> _perfil;
    const QString _idAlta;
    bool _guardando = false;
    QLineEdit* _nombre = nullptr;
    QPushButton* _boton = nullptr;
    EleccionColorIcono* _eleccion = nullptr;
};

} // namespace korvel::ui::erp
