// The seat-model interfaces: what a seat model offers so that the model list (ModelBase) can
// search, reposition and clear it.
//
// IOnTable: the seat's table position, 0 to 6 on the table, 7 the hidden backup place, -1 none.
// Setting it moves whatever the implementer keeps in step with it (a seat deck moves its views).
// IHaveUser: the server's user seated there, or nullptr for an empty seat.
// IClearable: releases the model at the end of a game.
// IModel: the three together; the seat deck implements it.
//
// Main thread only, like every game model.
#pragma once

#include "net/protocol/table_records.h"

namespace kavrik::game::model {

class IOnTable {
 public:
  virtual ~IOnTable() = default;
  virtual int TablePosition() const = 0;
  virtual void SetTablePosition(int tablePosition) = 0;
};

class IHaveUser {
 public:
  virtual ~IHaveUser() = default;
  virtual net::protocol::Record<net::protocol::GameUser> User() const = 0;
  virtual void SetUser(net::protocol::Record<net::protocol::GameUser> user) = 0;
};

class IClearable {
 public:
  virtual ~IClearable() = default;
  virtual void Clear() = 0;
};

class IModel : public IOnTable, public IHaveUser, public IClearable {};

}  // namespace kavrik::game::model
