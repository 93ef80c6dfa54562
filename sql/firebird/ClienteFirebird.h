// Firebird's client library, found and bound at run time when the first Firebird connection
// opens, so that the program starts, and opens SQLite and PostgreSQL databases, on a machine
// without it. The places tried are the platform's (Plataforma::bibliotecasClienteFirebird()).
//
// Contract:
// - vincularClienteFirebird() opens the first of the given libraries that opens and has every
//   function below, and binds them; a library that opens but lacks one (not Firebird's client,
//   or one too old) is passed over. When none serves it throws FalhaFirebird whose text names
//   the library (the bare names among the places) and every place looked in, and whose codes
//   are codigoSemClienteFirebird. A library it opened stays open for the program's life.
// - clienteFirebird() returns the library bound from the platform's places; the first call that
//   finds one binds it for the program's life, and it is safe from any thread. When none
//   serves, it throws as above, and the next call looks again (the user may have installed the
//   client meanwhile).
#pragma once

#include <QStringList>

#include <ibase.h>

// The client library's functions that the driver calls, each under its own name.
#define RECMOV_FUNCOES_FIREBIRD(X)                                                               \
    X(isc_attach_database) X(isc_detach_database) X(isc_start_transaction)                       \
    X(isc_commit_transaction) X(isc_rollback_transaction) X(isc_dsql_allocate_statement)          \
    X(isc_dsql_prepare) X(isc_dsql_describe) X(isc_dsql_describe_bind) X(isc_dsql_execute)        \
    X(isc_dsql_execute2) X(isc_dsql_fetch) X(isc_dsql_free_statement) X(isc_dsql_sql_info)        \
    X(isc_open_blob2) X(isc_create_blob2) X(isc_get_segment) X(isc_put_segment)                   \
    X(isc_close_blob) X(isc_cancel_blob) X(isc_vax_integer) X(fb_interpret)                       \
    X(fb_cancel_operation)

struct ClienteFirebird {
#define RECMOV_PONTEIRO(nome) decltype(&::nome) nome = nullptr;
    RECMOV_FUNCOES_FIREBIRD(RECMOV_PONTEIRO)
#undef RECMOV_PONTEIRO
};

// The codes of the failure thrown when no client library is found.
inline constexpr char codigoSemClienteFirebird[] = "sem-cliente-firebird";

ClienteFirebird vincularClienteFirebird(const QStringList &bibliotecas);
const ClienteFirebird &clienteFirebird();
