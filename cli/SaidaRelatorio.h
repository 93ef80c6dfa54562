// Where recmov's report goes while it is being made: standard output, or the file of --saida,
// written whole or not at all. The file's text goes to a temporary file beside it, which takes
// the file's place only when the report is complete (concluir); when the program ends before,
// on an error or a cancel, the temporary file is dropped and the file stays as it was.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSaveFile;

class SaidaRelatorio {
public:
    // arquivo: empty for standard output.
    explicit SaidaRelatorio(QString arquivo);
    ~SaidaRelatorio();

    // Makes the temporary file; the reason when the file cannot be written there.
    std::optional<QString> abrir();
    bool ehSaidaPadrao() const { return m_arquivo.isEmpty(); }

    // Appends the text; throws std::runtime_error with the reason when it could not be written
    // (a full disk, say), so that a check does not go on for a report that is lost.
    void escrever(const QString &texto);
    // The report is complete: the file takes its place, or standard output is flushed. Throws
    // as escrever does.
    void concluir();

private:
    QString textoDaFalha(const QString &motivo) const;
    [[noreturn]] void falhou(const QString &motivo) const;

    QString m_arquivo;
    std::unique_ptr<QSaveFile> m_temporario;
};
