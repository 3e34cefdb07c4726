// RichTextLabel lives beside TextLabel: a label whose markup is read as rich text.
#pragma once

#include "engine/ui/TextLabel.h"
