// The office documents the correspondence and the mail merge read: their
// properties (OpenDocument and Office Open XML), the properties written
// back, and the merge of a main document with one row of values.
#include <string_view>

#include "KtMain2/merge_document.h"
#include "KtMain2/office_documents.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int OfficeDocument(const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        WriteScratchFile("INPUT.odt", std::string_view(reinterpret_cast<const char*>(data), size));
    ktmain2::ReadDocumentProperties(path);
    std::string error;
    ktmain2::MergeLetters(path, {{{{"Name 1", "Muster & <Söhne>"}, {"Ort", "Köln"}}}},
                          ScratchFolder() + "/merged.odt", error);
    if (ktmain2::WriteDocumentProperties(path, "Firma", "K10000") && !ktmain2::ReadDocumentProperties(path))
        __builtin_trap();  // what was written must read again
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::OfficeDocument)
