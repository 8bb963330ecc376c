/*
 * Passes a tap on to the page with this button's slot.
 */
#include "menus/bind_slot_button.h"

void BindSlotButton::Clicked() {
  if (page) page->SlotClicked(slot);
}
