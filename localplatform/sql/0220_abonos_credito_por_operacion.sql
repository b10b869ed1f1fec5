-- Credit payments keyed by their operation id. Each guarded write of a paid amount or a group balance names
-- the operation (and step) it belongs to in `id_operacion_credito`; a trigger records that key in
-- abonos_credito_aplicados in the same transaction as the new amount. A retry of the same step meets its key
-- (23505) and changes nothing; a second payment of the same amount carries another key and is a second
-- payment. A terminal whose write got no answer asks this table, never the amount, whether it landed.

create table if not exists abonos_credito_aplicados (
  id_operacion text not null,
  tabla text not null,
  id_fila text not null,
  id_negocio text references negocios (id) on delete cascade,
  creado_en timestamptz not null default now(),
  primary key (id_operacion, tabla, id_fila)
);
select korvel_private.reglas_por_negocio('abonos_credito_aplicados');
-- Callers read the keys; only the trigger below writes them.
revoke insert, update, delete on abonos_credito_aplicados from authenticated;

alter table ventas add column if not exists id_operacion_credito text;
alter table vales_clientes add column if not exists id_operacion_credito text;
alter table grupos_negocio add column if not exists id_operacion_credito text;

create or replace function korvel_private.fn_lp_registrar_abono_credito() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  insert into abonos_credito_aplicados (id_operacion, tabla, id_fila, id_negocio)
  values (new.id_operacion_credito, tg_table_name, to_jsonb(new) ->> tg_argv[0], new.id_negocio);
  return new;
end
$$;
revoke all on function korvel_private.fn_lp_registrar_abono_credito() from public;

drop trigger if exists ventas_registrar_abono_credito on ventas;
create trigger ventas_registrar_abono_credito
  before update of id_operacion_credito on ventas
  for each row when (new.id_operacion_credito is not null)
  execute function korvel_private.fn_lp_registrar_abono_credito('id_venta');

drop trigger if exists vales_clientes_registrar_abono_credito on vales_clientes;
create trigger vales_clientes_registrar_abono_credito
  before update of id_operacion_credito on vales_clientes
  for each row when (new.id_operacion_credito is not null)
  execute function korvel_private.fn_lp_registrar_abono_credito('id_vale');

drop trigger if exists grupos_negocio_registrar_abono_credito on grupos_negocio;
create trigger grupos_negocio_registrar_abono_credito
  before update of id_operacion_credito on grupos_negocio
  for each row when (new.id_operacion_credito is not null)
  execute function korvel_private.fn_lp_registrar_abono_credito('id_grupo');
