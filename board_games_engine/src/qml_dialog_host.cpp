/*
 * Keeps each C++ callback in a map under a fresh number, emits that number with the texts, and
 * runs the callback when answer brings the number back.
 */
#include "qml_dialog_host.h"

namespace ledrin::kit {

void QmlDialogHost::showInfo(const QString& title, const QString& body,
                             std::function<void()> closed) {
  // An information dialog has no choice to report, so closed runs for true and false alike.
  _request(title, body, {}, [closed = std::move(closed)](bool) { closed(); });
}

void QmlDialogHost::showConfirm(const QString& title, const QString& body, const QString& confirm,
                                std::function<void(bool)> answered) {
  _request(title, body, confirm, std::move(answered));
}

int QmlDialogHost::_request(const QString& title, const QString& body, const QString& confirm,
                            std::function<void(bool)> answered) {
  const int id = _nextId++;
  // Stored before the signal, since a directly connected slot may call answer during the emit and
  // must find the entry.
  _waiting.emplace(id, std::move(answered));
  emit dialogRequested(id, title, body, confirm);
  return id;
}

void QmlDialogHost::answer(int id, bool confirmed) {
  const auto found = _waiting.find(id);
  if (found == _waiting.end()) return;
  // Taken out first: the answer may open the next dialog of a flow.
  std::function<void(bool)> answered = std::move(found->second);
  _waiting.erase(found);
  answered(confirmed);
}

void QmlDialogHost::confirmGameplayChange(bool storedMatch, int running, QJSValue done) {
  ledrin::kit::confirmGameplayChange(storedMatch, RunningGame(running),
                                     KitStrings::instance()->current(), *this,
                                     [done](GameplayChange change) mutable {
                                       // A done that is not a function is skipped; otherwise it
                                       // gets a number: blocked 0, proceed 1, proceedAndEndGame 2,
                                       // cancelled 3.
                                       if (done.isCallable()) done.call({int(change)});
                                     });
}

}  // namespace ledrin::kit
