#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
class ProfileProvider;
class RuedaCarga;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Creates or edits a ledger category or subcategory: its kind (fixed once stored), name, group, one of twelve
// colours and one of nineteen icons. It stores the category through the ledger and closes with the stored one; a
// failed save keeps everything typed.
class ErpCategoriaFormDialog : public QWidget {
    Q_OBJECT
public:
    ErpCategoriaFormDialog(ErpProvider* erp, const ProfileProvider* perfil, const AperturaCategoria& apertura,
                           QWidget* parent = nullptr);
    // A dialog whose content is at most 480 wide; `alCerrar` gets the stored category, or none when closed
    // without saving (never after `contexto` died).
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp, const ProfileProvider* perfil,
                             const AperturaCategoria& apertura,
                             std::function<void(std::optional<domain::ErpCategoria>)> alCerrar = {});

    const QString& tipo() const { return _tipo; }
    const std::optional<QString>& idGrupo() const { return _idGrupo; }
    const QString& colorSeleccionado() const { return _eleccion->color(); }
    const QString& iconoSeleccionado() const { return _eleccion->icono(); }
    bool guardando() const { return _guardando; }
    const std::vector<DiscoColor*>& discosColor() const { return _eleccion->discos(); }
    const std::vector<QToolButton*>& mosaicosIcono() const { return _eleccion->mosaicos(); }

private:
    void guardar();
    void ponerGuardando(bool si);
    void ponerTipo(const QString& tipo);
    QString textoBoton() const;

    QPointer<ErpProvider> _erp;
    QPointer<const ProfileProvider> _perfil;
    std::optional<domain::ErpCategoria> _editada;
    // A new category's id, made when the form opens: a save pressed again after a failure writes the same one.
    QString _idAlta;
    std::optional<QString> _idPadre;
    QString _tipo;
    std::optional<QString> _idGrupo;
    bool _guardando = false;
    QPushButton* _gasto;
    QPushButton* _ingreso;
    QLineEdit* _nombre;
    QComboBox* _grupo;
    QPushButton* _boton;
    RuedaCarga* _rueda;
    EleccionColorIcono* _eleccion;
};

} // namespace korvel::ui::erp
