#pragma once

// The icons that the spell and style rows name, for the lists the interface
// shows.

// The icon of spell row id (-1 outside the table).
int SpellRowIcon(int id);
// The icon of style row id (-1 outside the table).
int StyleRowIcon(int id);
