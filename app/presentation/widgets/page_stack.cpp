#include "app/presentation/widgets/page_stack.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {
const QString kOpenFailed = QStringLiteral("No se pudo abrir la pantalla. Inténtalo de nuevo.");
}

PageStack::PageStack(QWidget* base, QWidget* parent) : QWidget(parent), _base(base) {
    setObjectName(QStringLiteral("PageStack"));
    setFocusPolicy(Qt::StrongFocus);
    if (_base != nullptr) {
        _base->setParent(this);
        _base->setGeometry(rect());
        _base->show();
    }
}

PageStack::~PageStack() {
    // Callers hear that no result came; the widgets go with the stack.
    auto pages = std::move(_pages);
    for (Page& page : pages) {
        if (page.onPopped) {
            page.onPopped(QVariant());
        }
    }
}

PageStack* PageStack::of(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(w)) {
            return stack;
        }
    }
    return nullptr;
}

QWidget* PageStack::top() const {
    return _pages.empty() ? _base : _pages.back().widget.data();
}

QWidget* PageStack::push(const Factory& make, OnPopped onPopped) {
    QWidget* page = nullptr;
    try {
        page = make();
    } catch (const std::exception& error) {
        qWarning().noquote() << "No se pudo construir la página:" << error.what();
    } catch (...) {
        qWarning().noquote() << "No se pudo construir la página";
    }
    if (page == nullptr) {
        SnackBar::show(this, kOpenFailed, SnackBar::Kind::error);
        if (onPopped) {
            onPopped(QVariant());
        }
        return nullptr;
    }
    page->setParent(this);
    page->setAutoFillBackground(true);
    page->setGeometry(rect());
    _pages.push_back({page, std::move(onPopped)});
    page->show();
    page->raise();
    if (!page->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    emit pagesChanged();
    return page;
}

QFuture<QVariant> PageStack::pushForResult(const Factory& make) {
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    push(make, [promise](const QVariant& result) {
        promise->addResult(result);
        promise->finish();
    });
    return future;
}

bool PageStack::pop(const QVariant& result) {
    if (_pages.empty()) {
        return false;
    }
    Page page = std::move(_pages.back());
    _pages.pop_back();
    if (page.widget != nullptr) {
        page.widget->hide();
        page.widget->deleteLater();
    }
    if (QWidget* shown = top()) {
        shown->show();
    }
    setFocus(Qt::OtherFocusReason);
    if (page.onPopped) {
        page.onPopped(result);
    }
    emit pagesChanged();
    return true;
}

void PageStack::popToRoot() {
    while (pop()) {
    }
}

void PageStack::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && canPop()) {
        event->accept();
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageStack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_base != nullptr) {
        _base->setGeometry(rect());
    }
    for (Page& page : _pages) {
        if (page.widget != nullptr) {
            page.widget->setGeometry(rect());
        }
    }
}

PageHeader::PageHeader(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageHeader"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#PageHeader { background: @superficie; border-bottom: 1px solid %1; }"
                              "QToolButton#backButton { border: none; border-radius: 12px; background: transparent; }"
                              "QToolButton#backButton:hover { background: %2; }")
                      .arg(core::brand::pageBackground.darker(110).name(), core::brand::pageBackground.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("Regresar"));
    back->setFixedSize(44, 44);
    back->setIcon(core::MaterialIcon("arrow_back").icon(24, core::brand::text));
    back->setIconSize(QSize(24, 24));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [this] {
        if (PageStack* stack = PageStack::of(this)) {
            stack->pop();
        }
    });
    row->addWidget(back);
    _title = new QLabel(title);
    _title->setObjectName(QStringLiteral("pageTitle"));
    _title->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    row->addWidget(_title, 1);
}

void PageHeader::setTitle(const QString& title) {
    _title->setText(title);
}

QString PageHeader::title() const {
    return _title->text();
}

QWidget* makePage(const QString& objectName, const QString& title, QWidget* body) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, core::brand::pageBackground.name()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(title));
    if (body != nullptr) {
        column->addWidget(body, 1);
    }
    return page;
}

} // namespace korvel::ui
