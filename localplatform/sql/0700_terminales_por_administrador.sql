-- Linked terminals: only the business's administrators write their rows through the API, so a cashier (or a
-- terminal's own session) cannot restore a revoked device, rename it or link one of its own.
create or replace function korvel_private.fn_lp_terminal_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila terminales_negocio := case when tg_op = 'DELETE' then old else new end;
begin
  if current_user = 'authenticated' and not korvel_private.administra_negocio(v_fila.id_negocio) then
    raise exception 'Solo un administrador del negocio puede cambiar las terminales' using errcode = '42501';
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end
$$;
drop trigger if exists terminales_negocio_autoriza_rol on terminales_negocio;
create trigger terminales_negocio_autoriza_rol before insert or update or delete on terminales_negocio
  for each row execute function korvel_private.fn_lp_terminal_por_rol();
