// Which help topic a cell opens: the help-topic overlay maps a cell's
// category name to a topic name ("CL_Mch_Freq" to "IDH1001") and a topic
// name to its context number ("IDH1001" to 1).
#pragma once

#include <string>
#include <string_view>

struct cmcCellCapsule;

// The context number of the category's topic; 0 when the category has no
// topic or the topic has no number.
int HelpContextOfCategory(std::string_view categoryName);

// The context number of the request's cell; 0 without a cell or a topic.
int HelpContext(const cmcCellCapsule& request);

// The topic name whose context number is the given one; empty when none.
std::string HelpTopicOfContext(int context);
