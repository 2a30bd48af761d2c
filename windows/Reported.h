#pragma once
// The one way the windows' signals reach their handlers: a handler's failure ends it and is
// shown in the error box (ErrorBox.h), and the program goes on.
//
//   Connect(button, &QPushButton::clicked, this, &TfrmCharacterSet::loadFile);
//   Connect(updn, &TUpDown::Click, this, [this](UDBtnType b) { ... });
//
// As with QObject::connect, the handler may take fewer of the signal's arguments.
#include <QObject>
#include <utility>

#include "ErrorBox.h"

namespace reported {

template <typename Object, typename R, typename... Args>
auto Slot(Object* object, R (Object::*method)(Args...)) {
    return [object, method](Args... args) {
        platform::Guarded([&] { (object->*method)(std::forward<Args>(args)...); });
    };
}

template <typename F, typename R, typename... Args>
auto Lambda(F f, R (F::*)(Args...) const) {
    return [f = std::move(f)](Args... args) {
        platform::Guarded([&] { f(std::forward<Args>(args)...); });
    };
}

}  // namespace reported

template <typename Sender, typename Signal, typename Object, typename R, typename... Args>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Object* receiver,
                                R (Object::*method)(Args...)) {
    return QObject::connect(sender, signal, receiver, reported::Slot(receiver, method));
}

template <typename Sender, typename Signal, typename F>
QMetaObject::Connection Connect(Sender* sender, Signal signal, const QObject* context, F handler) {
    return QObject::connect(sender, signal, context,
                            reported::Lambda(std::move(handler), &F::operator()));
}
