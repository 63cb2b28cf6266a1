#pragma once
// Print attributes: named texts a calling module attaches to a job to steer
// its output ("EMAIL:To", "NL:DocNumber", "FRANKIERCOM:Disable" ...), kept
// per job in a process-wide store; "Help:FileName" belongs to the process
// (form handle 0). Names compare without regard to case. The exported
// functions return -1 for success and 0 for failure.
#include <string>

#include "forms/form.h"

int SetAttribute(HFORM form, const char* name, const char* value);
// size: the longest value the caller takes; the buffer holds size + 1 bytes.
int GetAttribute(HFORM form, const char* name, char* buffer, int size);
// The band type of the first loaded block with that id.
int GetBlockTypeFromID(HFORM form, int id, int* type);

namespace qvx::forms {

// 1 and the length when the job has the attribute with a non-empty value.
int GetAttributeLength(HFORM form, const char* name, int* length);
// Removes the job's attributes (FormExit).
void RemoveAttributes(HFORM form);
// The value as a string (empty when missing).
std::string AttributeValue(HFORM form, const char* name);
// Values longer than this are not taken by the outputs that read addresses
// and names from attributes (mail, franking).
inline constexpr std::size_t kMaxAttribute = 259;

}  // namespace qvx::forms
