-- The per-business secret that keys every request and event between the terminals of a business on the
-- local network (and the print bridge). 32 random bytes, readable by no API role; handed out only by
-- fn_obtener_secreto_lan to that business's staff and live terminal sessions, and replaced whenever a
-- terminal is revoked so a revoked device cannot keep talking to the others.


create table if not exists korvel_private.secretos_lan (
  id_negocio text primary key references negocios (id) on delete cascade,
  secreto bytea not null,
  actualizado_en timestamptz not null default now()
);
revoke all on korvel_private.secretos_lan from public;

create or replace function fn_obtener_secreto_lan(p_id_negocio text) returns text
language plpgsql volatile security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_claims jsonb := coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb;
  v_secreto bytea;
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Sin acceso al negocio' using errcode = '42501';
  end if;
  -- A terminal session counts only while its terminal is not revoked.
  if coalesce((v_claims ->> 'is_terminal')::boolean, false) and not exists (
       select 1 from terminales_negocio t
       where (t.id = v_claims ->> 'id_terminal' or t.firebase_uid_terminal = v_claims ->> 'sub')
         and t.id_negocio = p_id_negocio and not t.revocada) then
    raise exception 'TERMINAL_REVOCADA' using errcode = 'P0001';
  end if;
  insert into korvel_private.secretos_lan (id_negocio, secreto)
  values (p_id_negocio, extensions.gen_random_bytes(32))
  on conflict (id_negocio) do nothing;
  select secreto into v_secreto from korvel_private.secretos_lan where id_negocio = p_id_negocio;
  return encode(v_secreto, 'hex');
end
$$;
revoke all on function fn_obtener_secreto_lan(text) from public;
grant execute on function fn_obtener_secreto_lan(text) to authenticated, service_role;

create or replace function korvel_private.fn_lp_renovar_secreto_lan() returns trigger
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
begin
  if (tg_op = 'DELETE' or (new.revocada and not old.revocada)) then
    update korvel_private.secretos_lan
       set secreto = extensions.gen_random_bytes(32), actualizado_en = now()
     where id_negocio = old.id_negocio;
  end if;
  return null;
end
$$;
drop trigger if exists terminales_negocio_renovar_secreto_lan on terminales_negocio;
create trigger terminales_negocio_renovar_secreto_lan
  after update of revocada or delete on terminales_negocio
  for each row execute function korvel_private.fn_lp_renovar_secreto_lan();
