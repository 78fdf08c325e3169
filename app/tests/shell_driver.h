#pragma once

// Drives the application's shell in a test as a person would: the real Main.qml in a window,
// items found by what they show (their text or object name) and tapped with mouse clicks at
// their centre, after scrolling them into view.

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <functional>

#include "app_qml_types.h"
#include "app_strings.h"
#include "card_art.h"
#include "game_settings.h"
#include "ledrin.h"
#include "main_game_page.h"

// The shell's QML modules, linked in statically; one test source per executable includes this.
Q_IMPORT_QML_PLUGIN(BoardGamesPlugin)
Q_IMPORT_QML_PLUGIN(LedrinI18nPlugin)
Q_IMPORT_QML_PLUGIN(Ledrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(LedrinPlugin)

namespace ledrin::app::testing {

class ShellDriver {
 public:
  // What a shell test starts from, once before its first shell: the preferences store in
  // `configHome`, English at the instant speed, tables without pauses, and the shell's types.
  static void prepare(const QString& configHome) {
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    GameSettings& settings = GameSettings::instance();
    settings.load();
    settings.setLanguage(AppLanguage::english);
    settings.setAnimationSpeed(AnimationSpeed::instant);
    S::setLocale(settings.effectiveLocale());
    MainGamePage::pauseScale = 0;
    registerAppQmlTypes();
  }

  // Loads the shell; the caller has registered the application's types and set up the store.
  // `context` adds to what the application's start tells the shell (such as "askCrashConsent").
  explicit ShellDriver(const QVariantMap& context = {}) {
    _engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    _engine.addImageProvider(QStringLiteral("cards"), new CardImageProvider);
    _engine.rootContext()->setContextProperty(QStringLiteral("startRoute"), QString());
    for (auto value = context.begin(); value != context.end(); ++value)
      _engine.rootContext()->setContextProperty(value.key(), value.value());
    _engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ledrin/qml/Main.qml")));
    if (_engine.rootObjects().isEmpty()) qFatal("the shell did not load");
    _window = qobject_cast<QQuickWindow*>(_engine.rootObjects().constFirst());
    _window->resize(960, 640);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window)) qFatal("the window was never shown");
    // The boot splash takes every tap until it has faded.
    if (!QTest::qWaitFor([this] { return !byName(QStringLiteral("boot-splash")); }, 10000))
      qFatal("the boot splash never went");
  }

  QQuickWindow* window() const { return _window; }

  // The first visible item, depth first, that `wanted` accepts; null when there is none.
  QQuickItem* find(const std::function<bool(QQuickItem*)>& wanted) const {
    return _find(_window->contentItem(), wanted);
  }
  // The same, among `root` and the items under it.
  static QQuickItem* findIn(QQuickItem* root, const std::function<bool(QQuickItem*)>& wanted) {
    return root ? _find(root, wanted) : nullptr;
  }
  QQuickItem* byName(const QString& objectName) const {
    return find([&](QQuickItem* item) { return item->objectName() == objectName; });
  }
  QQuickItem* byText(const QString& text) const {
    return find([&](QQuickItem* item) { return item->property("text").toString() == text; });
  }
  bool shows(const QString& text) const { return byText(text) != nullptr; }
  // The game object of the table on screen (the game page's or the replay's), or null.
  Ledrin* tableGame() const {
    QQuickItem* view = find([](QQuickItem* item) { return item->property("prompts").isValid(); });
    return view ? qobject_cast<Ledrin*>(view->property("game").value<QObject*>()) : nullptr;
  }

  // Waits until an item that `lookUp` finds is there, then taps its centre. Buttons ignore taps
  // for half a second after they appear, as a person's finger would be too quick otherwise, so
  // the tap waits that long.
  bool tap(const std::function<QQuickItem*()>& lookUp) {
    QQuickItem* item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = lookUp()) != nullptr; }, 5000)) return false;
    QTest::qWait(600);
    item = lookUp();
    if (!item) return false;
    _scrollIntoView(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_window, Qt::LeftButton, {}, centre.toPoint());
    return true;
  }
  bool tapText(const QString& text) {
    return tap([&] { return byText(text); });
  }
  bool tapName(const QString& objectName) {
    return tap([&] { return byName(objectName); });
  }

 private:
  static QQuickItem* _find(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted) {
    if (!item->isVisible() || item->opacity() == 0) return nullptr;
    if (wanted(item)) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = _find(child, wanted)) return found;
    return nullptr;
  }

  // Moves the nearest enclosing Flickable so that the item lies inside its viewport, as a
  // person scrolls to a row further down.
  void _scrollIntoView(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
      if (!up->inherits("QQuickFlickable")) continue;
      const QPointF inContent = item->mapToItem(up, QPointF(0, 0));
      const double top = inContent.y();
      const double bottom = top + item->height();
      double contentY = up->property("contentY").toDouble();
      if (top < 0) contentY += top - 16;
      else if (bottom > up->height()) contentY += bottom - up->height() + 16;
      up->setProperty("contentY", contentY);
      QTest::qWait(50);
      return;
    }
  }

  QQmlApplicationEngine _engine;
  QQuickWindow* _window = nullptr;
};

}  // namespace ledrin::app::testing
